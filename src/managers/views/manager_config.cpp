#include "managers/views/manager_config.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/strings.h"
#include "managers/model/manager_model.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

ManagerRank RankOf(const IManagerModel& manager) {
  return static_cast<ManagerRank>(manager.Priority());
}

// Super managers rank above the normal ranks, and dress as the highest of them.
ManagerRank LookRankOf(const IManagerModel& manager) {
  return std::min(RankOf(manager), ManagerRank::Executive);
}

std::string LookOf(const IManagerModel& manager, int looksPerGender) {
  return (manager.Gender() == Gender::Female ? "Woman" : "Man") + std::to_string(1 + manager.Id() % looksPerGender);
}

}  // namespace

const NormalManagerRankConfig::Look& NormalManagerRankConfig::Of(const IManagerModel& manager) const {
  const ManagerRank rank = RankOf(manager);
  return rank == ManagerRank::Junior ? Junior : rank == ManagerRank::Senior ? Senior : Executive;
}

std::string ManagerIconConfig::GetPortrait(const IManagerModel& manager) const {
  return ToLower("portraits/" + LookOf(manager, LooksPerGender) + '_' + EnumName(LookRankOf(manager)));
}

std::string ManagerIconConfig::GetSkin(const IManagerModel& manager) const {
  return EnumName(LookRankOf(manager)) + '-' + LookOf(manager, LooksPerGender);
}

const std::string& ManagerIconConfig::GetEffectIcon(ManagerEffect effect) const {
  const auto found = EffectIcons.find(EnumName(effect));
  if (found == EffectIcons.end()) throw KeyNotFoundError("No icon is configured for " + EnumName(effect));
  return found->second;
}

const std::string& ManagerIconConfig::GetEffectIcon(const IManagerModel& manager) const {
  return GetEffectIcon(static_cast<ManagerEffect>(manager.EffectId()));
}

Color AuraColorOf(const IManagerModel& manager) {
  switch (RankOf(manager)) {
    case ManagerRank::Junior: return VTLColor::AuraManagerJunior;
    case ManagerRank::Senior: return VTLColor::AuraManagerSenior;
    case ManagerRank::Executive: return VTLColor::AuraManagerExecutive;
  }
  return VTLColor::AuraSuperManager;
}

}  // namespace lw
