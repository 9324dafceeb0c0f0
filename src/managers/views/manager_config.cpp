/*
 * Derives a manager's frame, portrait, skin, icons and aura colour from the priority, id, gender
 * and effect, using tables loaded from configuration. The map lookups throw when a key is absent,
 * so a gap in the configuration shows up at once instead of as a blank image.
 */
#include "managers/views/manager_config.h"

#include "engine/core/errors.h"
#include "engine/core/strings.h"
#include "managers/model/manager_model.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

// The cast is unchecked: the enum's values have to stay equal to the priority numbers.
ManagerRank RankOf(const IManagerModel& manager) {
  return static_cast<ManagerRank>(manager.Priority());
}

// The same id gives the same look each time, as long as looksPerGender stays unchanged; it must
// not be 0. With 3 looks, a woman with id 7 gets 1 + 7 % 3 = 2, hence "Woman2".
std::string LookOf(const IManagerModel& manager, int looksPerGender) {
  return (manager.Gender() == Gender::Female ? "Woman" : "Man") + std::to_string(1 + manager.Id() % looksPerGender);
}

}  // namespace

const NormalManagerRankConfig::Look& NormalManagerRankConfig::Of(const IManagerModel& manager) const {
  switch (manager.Priority()) {
    case 1: return Junior;
    case 2: return Senior;
    case 3: return Executive;
    case 4: return Common;
    case 5: return Rare;
    case 6: return Epic;
    // Priority 7 lands here, as does any value outside 1 to 6.
    default: return Legendary;
  }
}

// Each super manager wears a suit of its own colours.
std::string ManagerIconConfig::GetPortrait(const IManagerModel& manager) const {
  // With 5 looks, a male super manager with id 12 gets "portraits/man3_s12".
  const std::string suit = manager.IsSuperManager() ? 's' + std::to_string(manager.Id()) : EnumName(RankOf(manager));
  return ToLower("portraits/" + LookOf(manager, LooksPerGender) + '_' + suit);
}

std::string ManagerIconConfig::GetSkin(const IManagerModel& manager) const {
  // Unlike the portrait, a super manager's skin depends on the id alone, and the case of the name
  // is kept.
  if (manager.IsSuperManager()) return "Super-" + std::to_string(manager.Id());
  return EnumName(RankOf(manager)) + '-' + LookOf(manager, LooksPerGender);
}

const std::string& ManagerIconConfig::GetEffectIcon(ManagerEffect effect) const {
  const auto found = EffectIcons.find(EnumName(effect));
  if (found == EffectIcons.end()) throw KeyNotFoundError("No icon is configured for " + EnumName(effect));
  return found->second;
}

const std::string& ManagerIconConfig::GetEffectIcon(const IManagerModel& manager) const {
  return GetEffectIcon(static_cast<ManagerEffect>(manager.EffectId()));
}

std::vector<std::string> ManagerIconConfig::GetSuperManagerPassiveEffectIcons(
    std::span<const std::string> passives) const {
  std::vector<std::string> icons;
  icons.reserve(passives.size());
  for (const std::string& passive : passives) {
    // One unknown passive fails the whole call, so the caller never gets a shorter list whose
    // icons no longer line up with the passives.
    const auto found = SuperManagerPassiveEffectIcons.find(passive);
    if (found == SuperManagerPassiveEffectIcons.end())
      throw KeyNotFoundError("No icon is configured for the passive " + passive);
    icons.push_back(found->second);
  }
  return icons;
}

// A super manager's active effect is keyed by its id, beside the normal effects.
const std::string& ManagerIconConfig::GetSuperManagerEffectIcon(int superManagerId) const {
  const auto found = EffectIcons.find(std::to_string(superManagerId));
  if (found == EffectIcons.end())
    throw KeyNotFoundError("No effect icon is configured for the super manager " + std::to_string(superManagerId));
  return found->second;
}

const std::string& ManagerIconConfig::GetSuperManagerRegionIcon(ManagerArea area) const {
  const auto found = SuperManagerRegionIcons.find(EnumName(area));
  if (found == SuperManagerRegionIcons.end())
    throw KeyNotFoundError("No region icon is configured for " + EnumName(area));
  return found->second;
}

Color AuraColorOf(const IManagerModel& manager) {
  switch (RankOf(manager)) {
    case ManagerRank::Junior: return VTLColor::AuraManagerJunior;
    case ManagerRank::Senior: return VTLColor::AuraManagerSenior;
    case ManagerRank::Executive: return VTLColor::AuraManagerExecutive;
  }
  // Reached by priorities beyond the three normal ranks, so all super managers share one colour
  // whatever their rarity.
  return VTLColor::AuraSuperManager;
}

}  // namespace lw
