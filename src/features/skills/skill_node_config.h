#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "engine/tween/ease.h"
#include "features/skills/skills_interfaces.h"

// content/config/skills.json: what a node looks like and says, and the trees' colours and reveal animation.

namespace lw {

class IMineIdentifierData;

// Which list of SkillFactoryConfig an entry stands in, and so what its Target means and how its text is formatted.
LW_ENUM(SkillNodeConfigFamily, Generic = 0, SingleMine, Continent, MineType, Area, ManagerEffect, MainlandDifficulty,
        GemType);

// The look and description of the nodes of one kind and target.
struct SkillNodeConfig {
  SkillNodeType Type = SkillNodeType::Teaser;
  std::string DescriptionKey;
  std::string Icon;
  std::string Glow;
  // A MineResource, ContinentType, MineType, ManagerArea, ManagerEffect, MainlandDifficulty or GemType value, as the
  // family says; unused by a generic entry.
  int Target = 0;
  // Of a mine-type entry: the value's placeholder comes first, the mine type's name second.
  bool SkillPercentageIsFirstWildcard = false;
  LW_FIELDS(Type, DescriptionKey, Icon, Glow, Target, SkillPercentageIsFirstWildcard)

  // Set by SkillFactoryConfig from the list that holds the entry.
  SkillNodeConfigFamily Family = SkillNodeConfigFamily::Generic;

  // The localized text, with the literal "{0}" left in for the value that the tree panel formats in later.
  std::string GetDescription(const IMineIdentifierData& mines) const;
  std::string ToString() const { return DescriptionKey; }
};

// Finds the config of a node by its kind and target. Each list is edited as a list of its own.
struct SkillFactoryConfig {
  std::vector<SkillNodeConfig> AllSingleMineSkillNodes;
  std::vector<SkillNodeConfig> AllContinentTypeSkillNodeConfigs;
  std::vector<SkillNodeConfig> AllManagerEffectSkillNodeConfigs;
  std::vector<SkillNodeConfig> AllManagerCooldownSkillNodeConfigs;
  std::vector<SkillNodeConfig> AllManagerEffectDurationSkillNodeConfigs;
  std::vector<SkillNodeConfig> AllMainlandDifficultySkillNodeConfigs;
  std::vector<SkillNodeConfig> AllGemRewardSkillNodeConfigs;
  std::vector<SkillNodeConfig> AllMainlandAreaBoostSkillNodeConfigs;
  std::vector<SkillNodeConfig> AllContinentSpecificPrestigeCostReductionSkills;
  std::vector<SkillNodeConfig> AllBarrierAdEfficiencySkill;
  std::vector<SkillNodeConfig> AllContinentSpecificRegionUnlockCostSkills;
  std::vector<SkillNodeConfig> AllRegionUnlockDurationSkill;
  std::vector<SkillNodeConfig> AllOtherSkillNodes;
  SkillNodeConfig RootNodeConfig;
  std::vector<SkillNodeConfig> AllContinentSpecificRegionLoadingCapacitySkills;
  // The package sizes that the shop sells, for the trees up to MaxSkillTypeToCreatePackagesFor.
  std::vector<SkillpointPackageType> PackagesInIap;
  SkillType MaxSkillTypeToCreatePackagesFor = SkillType::Ancient;
  LW_FIELDS(AllSingleMineSkillNodes, AllContinentTypeSkillNodeConfigs, AllManagerEffectSkillNodeConfigs,
            AllManagerCooldownSkillNodeConfigs, AllManagerEffectDurationSkillNodeConfigs,
            AllMainlandDifficultySkillNodeConfigs, AllGemRewardSkillNodeConfigs, AllMainlandAreaBoostSkillNodeConfigs,
            AllContinentSpecificPrestigeCostReductionSkills, AllBarrierAdEfficiencySkill,
            AllContinentSpecificRegionUnlockCostSkills, AllRegionUnlockDurationSkill, AllOtherSkillNodes,
            RootNodeConfig, AllContinentSpecificRegionLoadingCapacitySkills, PackagesInIap,
            MaxSkillTypeToCreatePackagesFor)

  // Marks each entry with its family; the configuration binding calls it once after reading.
  void AssignFamilies();

  // A tree node's config by its kind and its target at level 1. Null, with an error logged, when none matches.
  const SkillNodeConfig* GetConfigForEditor(SkillNodeType type, double paramY, const IMineIdentifierData& mines) const;
  // The same from a node's data (its current target); used for the root.
  const SkillNodeConfig* GetConfig(SkillNodeType type, const ISpecificSkillNodeData* node,
                                   const IMineIdentifierData& mines) const;
  const SkillNodeConfig& GetRootConfig() const { return RootNodeConfig; }
};

// The colours of one tree. Colours are "#RRGGBB" or "#RRGGBBAA".
struct SkillNodeColorScheme {
  lw::SkillType SkillType = lw::SkillType::Regular;
  std::string PrimaryColor;
  std::string SecondaryColor;
  std::string ConnectionColor;
  std::string ConnectionLocked;
  std::string LockedColor1;
  std::string LockedColor2;
  LW_FIELDS(SkillType, PrimaryColor, SecondaryColor, ConnectionColor, ConnectionLocked, LockedColor1, LockedColor2)
};

// The neutral colours of a tree that is not revealed yet.
struct SkillTreeUndiscoveredColorScheme {
  std::string Color1;
  std::string Color2;
  std::string Color3;
  LW_FIELDS(Color1, Color2, Color3)
};

// Where the camera starts and ends when it flies over a tree that is being revealed.
struct SkillTreeAnimationSkillConfig {
  lw::SkillType SkillType = lw::SkillType::Regular;
  float StartX = 0;
  float StartY = 0;
  float StartZoom = 1;
  float EndX = 0;
  float EndY = 0;
  float EndZoom = 1;
  LW_FIELDS(SkillType, StartX, StartY, StartZoom, EndX, EndY, EndZoom)

  Vec2 StartAnchoredPosition() const { return {StartX, StartY}; }
  Vec2 EndAnchoredPosition() const { return {EndX, EndY}; }
};

// In seconds: the reveal's bounds and one node's reveal.
struct SkillTreeAnimationConfig {
  float MaxTime = 3;
  float MinTime = 1;
  float AnimationSpeed = 0.2f;
  lw::Ease Ease = lw::Ease::OutQuad;
  std::vector<SkillTreeAnimationSkillConfig> SkillConfigs;
  LW_FIELDS(MaxTime, MinTime, AnimationSpeed, Ease, SkillConfigs)

  // Throws InvalidOperationError for a type without an entry.
  const SkillTreeAnimationSkillConfig& GetConfigForSkillType(lw::SkillType type) const;
};

struct GeneralSkillConfig {
  std::vector<SkillNodeColorScheme> SkillTreeColors;
  SkillTreeUndiscoveredColorScheme SkillTreeUndiscovered;
  SkillTreeAnimationConfig AnimationConfig;
  LW_FIELDS(SkillTreeColors, SkillTreeUndiscovered, AnimationConfig)

  // The first scheme of the type; throws InvalidOperationError for a type without one.
  const SkillNodeColorScheme& GetColorScheme(lw::SkillType type) const;
  const SkillTreeUndiscoveredColorScheme& GetUndiscoveredColorScheme() const { return SkillTreeUndiscovered; }
  const SkillTreeAnimationConfig& GetAnimationConfig() const { return AnimationConfig; }
};

}  // namespace lw
