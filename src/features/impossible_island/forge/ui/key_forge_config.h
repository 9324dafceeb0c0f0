#pragma once

#include <string>
#include <vector>

#include "domain/island_types.h"
#include "engine/assets/sprite.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"

namespace lw {

// content/config/key_forge.json: how each key looks and is named, and how high the lava stands in the forge.
struct KeyForgeConfig {
  struct KeyPackageConfig {
    KeyResourceType KeyType = KeyResourceType::Bronze;
    // Terms of the key's name, and of what the reward popup says of it.
    std::string Name;
    std::string ReceivedLocaKey;
    std::string KeyImage;
    // "#rrggbb".
    std::string BorderColor;
    std::string ProgressBarActiveProgressColor;
    std::string ProgressBarProjectedProgressColor;
    LW_FIELDS(KeyType, Name, ReceivedLocaKey, KeyImage, BorderColor, ProgressBarActiveProgressColor,
              ProgressBarProjectedProgressColor)
  };

  std::vector<KeyPackageConfig> KeyPackages;
  std::string SelectedBoostBackgroundColor = "#ff9b3d";
  // The melting list's icons: its order, highest or lowest first, and the arrow that expands it (up) or collapses it
  // (down); and how long each takes to move.
  std::string OrderHiSprite = "key_forge/order_hi";
  std::string OrderLoSprite = "key_forge/order_lo";
  std::string ArrowUpSprite = "key_forge/arrow_up";
  std::string ArrowDownSprite = "key_forge/arrow_down";
  float ExpandCollapseDuration = 0.3f;
  float SortScrollDuration = 0.5f;
  float ParticleLifetime = 1.2f;
  float ParticleSpread = 200;
  float ParticleSize = 0.8f;
  // The lava's height in the forge with nothing forged and with the key done, and how long it takes to rise.
  float LavaMinPosition = -120;
  float LavaMaxPosition = 0;
  float LavaRaiseDuration = 1;
  // The clock of boosts melted: its hand's three turns while the face grows, the flash after, the closing punch, and
  // how many of the melted boosts fly into the forge at most.
  float MeltingHandleTurnDuration = 2.5f;
  float MeltingFlashRampUpDuration = 0.15f;
  float MeltingPunchScale = 0.3f;
  float MeltingPunchDuration = 0.3f;
  int MeltingMaxDisplayedItems = 30;
  LW_FIELDS(KeyPackages, SelectedBoostBackgroundColor, OrderHiSprite, OrderLoSprite, ArrowUpSprite, ArrowDownSprite,
            ExpandCollapseDuration, SortScrollDuration, ParticleLifetime, ParticleSpread, ParticleSize, LavaMinPosition,
            LavaMaxPosition, LavaRaiseDuration, MeltingHandleTurnDuration, MeltingFlashRampUpDuration,
            MeltingPunchScale, MeltingPunchDuration, MeltingMaxDisplayedItems)

  // Of the first entry of the key; nothing, or a clear colour, for a key without one.
  std::string GetNameLocaKey(KeyResourceType type) const;
  std::string GetReceivedLocaKey(KeyResourceType type) const;
  Sprite GetSprite(KeyResourceType type) const;
  Color GetBorderColor(KeyResourceType type) const;
  Color GetActiveProgressColor(KeyResourceType type) const;
  Color GetProjectedProgressColor(KeyResourceType type) const;
  Sprite GetSortSprite(bool descending) const { return Sprite::Named(descending ? OrderHiSprite : OrderLoSprite); }
  Sprite ArrowUp() const { return Sprite::Named(ArrowUpSprite); }
  Sprite ArrowDown() const { return Sprite::Named(ArrowDownSprite); }

 private:
  const KeyPackageConfig* Find(KeyResourceType type) const;
};

}  // namespace lw
