#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"

namespace lw {

// The look of one rarity wherever a super manager shows: its collection tile, the upgrade panel, its offers and the
// hiring popup. Colours are "#rrggbb" or "#rrggbbaa".
struct SuperManagerRarityLook {
  SuperManagerRarity Rarity = SuperManagerRarity::Common;
  std::string CollectionEntryTextColor;
  std::string CollectionEntryTextBackgroundColor;
  std::string UpgradePanelTextColor;
  std::string UpgradePanelPassivesTextColor;
  std::string UpgradePanelBackgroundDarkColor;
  std::string UpgradePanelBackgroundBrightColor;
  std::string UpgradePanelLevelBackground;
  // Sprites: the frame of the portrait, the progress bar's fill and track, the pattern behind the upper card.
  std::string UpgradePanelFrame;
  std::string UpgradePanelProgressBarFull;
  std::string UpgradePanelProgressBarEmpty;
  std::string UpgradePanelPattern;
  std::string OfferTextColor;
  std::string OfferHeaderColor;
  std::string OfferBadgeColor;
  std::string HireTextColor;
  std::string HireBackgroundColor;
  LW_FIELDS(Rarity, CollectionEntryTextColor, CollectionEntryTextBackgroundColor, UpgradePanelTextColor,
            UpgradePanelPassivesTextColor, UpgradePanelBackgroundDarkColor, UpgradePanelBackgroundBrightColor,
            UpgradePanelLevelBackground, UpgradePanelFrame, UpgradePanelProgressBarFull, UpgradePanelProgressBarEmpty,
            UpgradePanelPattern, OfferTextColor, OfferHeaderColor, OfferBadgeColor, HireTextColor, HireBackgroundColor)
};

// content/config/super_manager_rarities.json: one look per rarity, and the colour of a rarity's name in the mine.
struct SuperManagerRarityConfig {
  std::vector<SuperManagerRarityLook> Rarities;
  std::string InMineRarityTextColor;
  LW_FIELDS(Rarities, InMineRarityTextColor)

  // The single look of the rarity; throws ContentError where the file has none or several.
  const SuperManagerRarityLook& GetEntry(SuperManagerRarity rarity) const;
  // The in-mine colour as "#RRGGBB", each channel truncated, for a rich-text colour tag.
  std::string GetRarityTextColorHexCode() const;

  // A colour field of GetEntry, as a colour, as in GetColor(rarity, &SuperManagerRarityLook::OfferTextColor); a field
  // that is no colour throws ContentError.
  Color GetColor(SuperManagerRarity rarity, std::string SuperManagerRarityLook::*field) const;
  // The portrait frame of the rarity.
  const std::string& GetFrameSprite(SuperManagerRarity rarity) const;
  const std::string& GetProgressBarFullSprite(SuperManagerRarity rarity) const;
  const std::string& GetProgressBarEmptySprite(SuperManagerRarity rarity) const;
  const std::string& GetBackgroundPattern(SuperManagerRarity rarity) const;
};

}  // namespace lw
