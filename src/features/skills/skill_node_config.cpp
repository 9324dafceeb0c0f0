/*
 * Finds the display entry that belongs to a skill's kind and ParamY, and builds the entry's
 * localized description. Both public lookups go through Select, which picks a list by kind and
 * then an entry by target; they turn its exceptions into logged errors and a null result.
 * GetDescription depends on the Family that AssignFamilies writes into each entry according to its
 * list. The lookups for animations and colours, in contrast, throw when a tree has no entry.
 */
#include "features/skills/skill_node_config.h"

#include <fmt/core.h>
#include <cmath>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "features/mainland/super_mines/mainland_texts.h"
#include "items/consumables/consumable_texts.h"
#include "localization/script_localization.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {

namespace {

// A ParamY of -1 sends a kind to its general entry in AllOtherSkillNodes instead of one for a
// single target.
constexpr int AllTargets = -1;
// The barrier-ad family names all mine types with 0, not -1.
constexpr int AllMineTypesOfBarrierAds = 0;

// Depends on the order of the enumerators: a kind declared between these two is treated as an
// upgrade cost, both in Select and in the description.
bool IsUpgradeCostKind(SkillNodeType type) {
  return type >= SkillNodeType::WarehouseUpgradeCost && type <= SkillNodeType::AllUpgradeCost;
}

bool IsLoadingCapacityKind(SkillNodeType type) {
  return type >= SkillNodeType::WarehouseLoadingSpeed && type <= SkillNodeType::CorridorCapacity;
}

// The first match wins, so the order of the list decides between duplicates. The result refers
// into the list and is valid only as long as the list is not changed. Having no match is an
// exception, which GetConfig and GetConfigForEditor catch.
const SkillNodeConfig& First(const std::vector<SkillNodeConfig>& list,
                             const Callback<bool(const SkillNodeConfig&)>& matches) {
  for (const SkillNodeConfig& config : list) {
    if (matches(config)) return config;
  }
  throw KeyNotFoundError("no entry matches");
}

// Ignores the entry's kind, so it suits lists in which a target alone identifies the entry.
const SkillNodeConfig& ByTarget(const std::vector<SkillNodeConfig>& list, int target) {
  return First(list, [target](const SkillNodeConfig& config) { return config.Target == target; });
}

// For lists that hold several kinds for one target, where the target alone could return the entry
// of another kind.
const SkillNodeConfig& ByTargetAndKind(const std::vector<SkillNodeConfig>& list, int target, SkillNodeType type) {
  return First(list, [=](const SkillNodeConfig& config) { return config.Target == target && config.Type == type; });
}

}  // namespace

// Fills in the target's name and leaves the value open as {0}. The order of the arguments follows
// the texts: with the name first, a text's {0} becomes the name and its {1} becomes the {0} left
// for the panel.
std::string SkillNodeConfig::GetDescription(const IMineIdentifierData& mines) const {
  const std::string text = ScriptLocalization::Get(DescriptionKey);
  // The value's placeholder stays for the tree panel to fill.
  const std::string kept = "{0}";
  switch (Family) {
    case SkillNodeConfigFamily::SingleMine:
      return Format(text, kept, mines.GetLocalizedResourceName(static_cast<MineResource>(Target)));
    case SkillNodeConfigFamily::Continent: {
      // For these kinds the Ancient text is returned unformatted, so its placeholders stay as
      // written. Ancient entries of other kinds, such as prestige costs, still get the continent's
      // name.
      const bool ancientWithoutName = Target == static_cast<int>(ContinentType::Ancient) &&
                                      (Type == SkillNodeType::ContinentMines || IsUpgradeCostKind(Type));
      if (ancientWithoutName) return text;
      return Format(text, mines.GetLocalizedContinentName(static_cast<ContinentType>(Target)), kept);
    }
    case SkillNodeConfigFamily::MineType: {
      const std::string name = mines.GetMineTypeLocalizedString(static_cast<MineType>(Target));
      // Texts of this family differ in which placeholder holds the value, so each entry carries a
      // flag for it.
      return SkillPercentageIsFirstWildcard ? Format(text, kept, name) : Format(text, name, kept);
    }
    case SkillNodeConfigFamily::MainlandDifficulty:
      return Format(
          text, MainlandDifficultiesExtensions::ToLocalizedShardsType(static_cast<MainlandDifficulty>(Target)), kept);
    case SkillNodeConfigFamily::GemType:
      return Format(text, kept, ConsumableTexts::GetLocalizedGemTypeName(static_cast<GemType>(Target)));
    // These have no name to insert, and their text goes out unformatted with its placeholders
    // intact.
    case SkillNodeConfigFamily::Generic:
    case SkillNodeConfigFamily::Area:
    case SkillNodeConfigFamily::ManagerEffect: break;
  }
  return text;
}

// An entry's family follows from the list it stands in, and several lists can share one, as the
// three Area lists do. A new list must be marked here too, or GetDescription will not know which
// name to insert.
void SkillFactoryConfig::AssignFamilies() {
  auto mark = [](std::vector<SkillNodeConfig>& list, SkillNodeConfigFamily family) {
    for (SkillNodeConfig& config : list) config.Family = family;
  };
  mark(AllSingleMineSkillNodes, SkillNodeConfigFamily::SingleMine);
  mark(AllContinentTypeSkillNodeConfigs, SkillNodeConfigFamily::Continent);
  mark(AllManagerEffectSkillNodeConfigs, SkillNodeConfigFamily::ManagerEffect);
  mark(AllManagerCooldownSkillNodeConfigs, SkillNodeConfigFamily::Area);
  mark(AllManagerEffectDurationSkillNodeConfigs, SkillNodeConfigFamily::Area);
  mark(AllMainlandDifficultySkillNodeConfigs, SkillNodeConfigFamily::MainlandDifficulty);
  mark(AllGemRewardSkillNodeConfigs, SkillNodeConfigFamily::GemType);
  mark(AllMainlandAreaBoostSkillNodeConfigs, SkillNodeConfigFamily::Area);
  mark(AllContinentSpecificPrestigeCostReductionSkills, SkillNodeConfigFamily::Continent);
  mark(AllBarrierAdEfficiencySkill, SkillNodeConfigFamily::MineType);
  mark(AllContinentSpecificRegionUnlockCostSkills, SkillNodeConfigFamily::Continent);
  mark(AllRegionUnlockDurationSkill, SkillNodeConfigFamily::MineType);
  mark(AllOtherSkillNodes, SkillNodeConfigFamily::Generic);
  RootNodeConfig.Family = SkillNodeConfigFamily::Generic;
  mark(AllContinentSpecificRegionLoadingCapacitySkills, SkillNodeConfigFamily::Continent);
}

namespace {

// The selection shared by both lookups; `fromNodeData` picks the three rules in which they differ. Throws
// KeyNotFoundError when nothing matches.
const SkillNodeConfig& Select(const SkillFactoryConfig& config, SkillNodeType type, double paramY,
                              const IMineIdentifierData& mines, bool fromNodeData) {
  // Cuts toward zero, so 2.9 gives target 2. Manager effects do not use this value but round
  // paramY themselves.
  const int target = static_cast<int>(std::trunc(paramY));
  // Finds the general entry by kind alone; its Target plays no part.
  auto other = [&config](SkillNodeType kind) -> const SkillNodeConfig& {
    return First(config.AllOtherSkillNodes, [kind](const SkillNodeConfig& entry) { return entry.Type == kind; });
  };
  // The number that means all targets is a parameter because the families disagree on it: -1 for
  // most callers below, 0 for barrier ads.
  auto orOther = [&](const std::vector<SkillNodeConfig>& list, int all) -> const SkillNodeConfig& {
    return target == all ? other(type) : ByTarget(list, target);
  };
  switch (type) {
    case SkillNodeType::Root: return config.RootNodeConfig;
    case SkillNodeType::SingleMineSkillNode: {
      // ParamY names a mine here, while the list is keyed by resource, so the mine is translated
      // first.
      const auto resource = static_cast<int>(mines.GetMineResource(target));
      return ByTarget(config.AllSingleMineSkillNodes, resource);
    }
    case SkillNodeType::RegionUnlockCost: return orOther(config.AllContinentSpecificRegionUnlockCostSkills, AllTargets);
    case SkillNodeType::RegionUnlockDuration: return orOther(config.AllRegionUnlockDurationSkill, AllTargets);
    case SkillNodeType::PrestigeUpgradeCost:
      return orOther(config.AllContinentSpecificPrestigeCostReductionSkills, AllTargets);
    case SkillNodeType::ManagerEffect:
      // Rounds as the importer's check does, so a stored 6.9999 that passed as effect 7 also finds
      // entry 7.
      return ByTarget(config.AllManagerEffectSkillNodeConfigs, static_cast<int>(std::nearbyint(paramY)));
    case SkillNodeType::ManagerEffectDuration: return ByTarget(config.AllManagerEffectDurationSkillNodeConfigs, target);
    case SkillNodeType::ManagerCooldown: return ByTarget(config.AllManagerCooldownSkillNodeConfigs, target);
    case SkillNodeType::ContinentMines:
      // Tested before the lists, which are searched for one particular continent.
      if (target == AllTargets) return other(type);
      // First difference between the lookups: with node data the continent alone decides, and the
      // first entry for it is taken whatever its kind. The editor also asks for the kind.
      if (fromNodeData) return ByTarget(config.AllContinentTypeSkillNodeConfigs, target);
      return ByTargetAndKind(config.AllContinentTypeSkillNodeConfigs, target, type);
    case SkillNodeType::MainlandDifficultyBoost: return ByTarget(config.AllMainlandDifficultySkillNodeConfigs, target);
    case SkillNodeType::GemRewardBoost: return ByTarget(config.AllGemRewardSkillNodeConfigs, target);
    case SkillNodeType::MainlandAreaBoost: return ByTarget(config.AllMainlandAreaBoostSkillNodeConfigs, target);
    case SkillNodeType::BarrierAdDuration: return orOther(config.AllBarrierAdEfficiencySkill, AllMineTypesOfBarrierAds);
    // The kinds tested by range follow below, and whatever is left ends at the general entry.
    default: break;
  }
  if (IsUpgradeCostKind(type)) {
    // Second difference: with node data an upgrade cost gets its general entry even if ParamY
    // names a continent. For WarehouseUpgradeCost with ParamY 3, the editor looks for target 3 of
    // that kind instead.
    if (target == AllTargets || fromNodeData) return other(type);
    return ByTargetAndKind(config.AllContinentTypeSkillNodeConfigs, target, type);
  }
  if (IsLoadingCapacityKind(type)) {
    if (target == AllTargets) return other(type);
    // Third difference: both lookups match target and kind, but in different lists, so an entry
    // present in only one of them is found by only one lookup.
    const auto& list =
        fromNodeData ? config.AllContinentTypeSkillNodeConfigs : config.AllContinentSpecificRegionLoadingCapacitySkills;
    return ByTargetAndKind(list, target, type);
  }
  return other(type);
}

}  // namespace

// Returns null after logging two errors, the request and the cause, so callers must test the
// result. A found pointer leads into this config's own lists and must not outlive them or a change
// to them.
const SkillNodeConfig* SkillFactoryConfig::GetConfigForEditor(SkillNodeType type, double paramY,
                                                              const IMineIdentifierData& mines) const {
  try {
    return &Select(*this, type, paramY, mines, false);
  } catch (const std::exception& error) {
    QORLogger::Error(
        fmt::format("Could not find SkillNodeConfig in SkillFactoryConfig for SkillNodeType {} + specific data {}",
                    static_cast<int>(type), paramY));
    QORLogger::Error(std::string(error.what()));
    return nullptr;
  }
}

const SkillNodeConfig* SkillFactoryConfig::GetConfig(SkillNodeType type, const ISpecificSkillNodeData* node,
                                                     const IMineIdentifierData& mines) const {
  try {
    // Without a node ParamY counts as 0, which does not mean all targets in general: barrier ads
    // get their general entry, but RegionUnlockCost searches for target 0.
    return &Select(*this, type, node ? node->ParamY() : 0.0, mines, true);
  } catch (const std::exception& error) {
    QORLogger::Error("Could not find SkillNodeConfig in SkillFactoryConfig for SkillNodeType " + EnumName(type) +
                     " + specific data " + (node ? node->ToString() : std::string()));
    QORLogger::Error(std::string(error.what()));
    return nullptr;
  }
}

// Returns the first entry for the tree. Unlike GetConfig it throws when there is none, so each
// tree that is asked for needs an entry.
const SkillTreeAnimationSkillConfig& SkillTreeAnimationConfig::GetConfigForSkillType(lw::SkillType type) const {
  for (const SkillTreeAnimationSkillConfig& config : SkillConfigs) {
    if (config.SkillType == type) return config;
  }
  throw InvalidOperationError("No animation config for the skill type " + EnumName(type));
}

// Works like the animation lookup: the first scheme wins and a missing one throws. The reference
// points into SkillTreeColors and ends with it.
const SkillNodeColorScheme& GeneralSkillConfig::GetColorScheme(lw::SkillType type) const {
  for (const SkillNodeColorScheme& scheme : SkillTreeColors) {
    if (scheme.SkillType == type) return scheme;
  }
  throw InvalidOperationError("No colour scheme for the skill type " + EnumName(type));
}

}  // namespace lw
