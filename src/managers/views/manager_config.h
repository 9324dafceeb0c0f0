#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "managers/model/manager_data.h"

// How managers look. Super managers rank above the normal ranks (4 to 7, Common to Legendary), each rank with its
// frame, and wear a suit of their own.

namespace lw {

class IManagerModel;

// content/config/manager_ranks.json.
struct NormalManagerRankConfig {
  struct Look {
    std::string Frame;
    std::string TextColor;
    LW_FIELDS(Frame, TextColor)
  };

  const Look& Of(const IManagerModel& manager) const;

  Look Junior, Senior, Executive;
  // The super managers' rarities.
  Look Common, Rare, Epic, Legendary;
  LW_FIELDS(Junior, Senior, Executive, Common, Rare, Epic, Legendary)
};

// content/config/manager_icons.json.
struct ManagerIconConfig {
  // The sprite of a portrait, and the skin of the rig that goes with it.
  std::string GetPortrait(const IManagerModel& manager) const;
  std::string GetSkin(const IManagerModel& manager) const;
  // Throws KeyNotFoundError for an effect without an icon.
  const std::string& GetEffectIcon(ManagerEffect effect) const;
  const std::string& GetEffectIcon(const IManagerModel& manager) const;
  // One icon per passive of a super manager, by the passives' names, in their order. Throws KeyNotFoundError for a
  // passive without an icon.
  std::vector<std::string> GetSuperManagerPassiveEffectIcons(std::span<const std::string> passives) const;
  // The icon of a super manager's active effect, by its id; throws KeyNotFoundError for one without an icon.
  const std::string& GetSuperManagerEffectIcon(int superManagerId) const;
  // The icon of the area where a super manager works; throws KeyNotFoundError for an area without one.
  const std::string& GetSuperManagerRegionIcon(ManagerArea area) const;

  int LooksPerGender = 1;
  std::map<std::string, std::string> EffectIcons;
  std::map<std::string, std::string> SuperManagerPassiveEffectIcons;
  std::map<std::string, std::string> SuperManagerRegionIcons;
  LW_FIELDS(LooksPerGender, EffectIcons, SuperManagerPassiveEffectIcons, SuperManagerRegionIcons)
};

// The colour of the glow around a manager whose effect is active.
Color AuraColorOf(const IManagerModel& manager);

}  // namespace lw
