#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/container/inject.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "engine/tween/ease.h"
#include "features/impossible_island/impossible_island_interfaces.h"

// How the island's screens look: the difficulty dial of each district, and the medals.

namespace lw {

// How the dial's needle trembles: one loop of `Duration` seconds, over and over.
struct ImpossibleMeterAnimationSettings {
  float Duration = 0.3f;
  float Strength = 5;
  int Vibratio = 10;
  float Randomness = 90;
  bool FadeOut = true;
  LW_FIELDS(Duration, Strength, Vibratio, Randomness, FadeOut)
};

// Where the dial points for a district, and the word under it.
struct ImpossibleMeterDifficultySettings {
  int DistrictId = 0;
  float RotationAngle = 0;
  std::string LocaKey;
  LW_FIELDS(DistrictId, RotationAngle, LocaKey)
};

// The look of a gate on the map: its reward, and the panel that a tap on the gate opens, with its title, the word of
// the gate's super manager at each milestone (not reached, reached, hired), and how far the island's miners got, shown
// as written.
struct ImpossibleIslandGateLook {
  int GateId = 0;
  bool Enabled = true;
  std::string RewardIcon;
  // A gate that is a building of the island's own takes its pictures from the buildings' list.
  bool IsEvilBuilding = false;
  bool IsMilestonePopupEnabled = false;
  std::string SpriteMilestonePopup;
  std::string TitleTermKey;
  std::vector<std::string> FlavorTerms;
  std::string PercentageReachedMilestone;
  std::string PercentageHiredSm;
  LW_FIELDS(GateId, Enabled, RewardIcon, IsEvilBuilding, IsMilestonePopupEnabled, SpriteMilestonePopup, TitleTermKey,
            FlavorTerms, PercentageReachedMilestone, PercentageHiredSm)

  // The word for a milestone; none while the district is locked. Throws a content error for a missing one.
  std::string GetFlavorTerm(MilestoneStates state) const;
};

// content/config/impossible_island_view.json.
struct ImpossibleIslandConfig final : public Implements<IImpossibleIslandGatesConfig> {
  ImpossibleMeterAnimationSettings MeterAnimationSettings;
  std::vector<ImpossibleMeterDifficultySettings> Difficulties;
  std::string MineUnlockSprite;
  std::string MedalSprite;
  std::string MedalEmptySprite;
  std::vector<ImpossibleIslandGateLook> Gates;
  // A gate's picture for each milestone, and a building's, in the order of MilestoneStates.
  std::vector<std::string> GateSprites;
  std::vector<std::string> EvilBuildingSprites;
  LW_FIELDS(MeterAnimationSettings, Difficulties, MineUnlockSprite, MedalSprite, MedalEmptySprite, Gates, GateSprites,
            EvilBuildingSprites)

  // Every district of an island mine has its entry; another has none.
  std::optional<ImpossibleMeterDifficultySettings> GetDifficultySettingsForDistrictId(int districtId) const;
  Sprite MineUnlock() const { return Sprite::Named(MineUnlockSprite); }
  Sprite Medal() const { return Sprite::Named(MedalSprite); }
  Sprite MedalEmpty() const { return Sprite::Named(MedalEmptySprite); }
  // Throws a content error for a gate without its entry.
  const ImpossibleIslandGateLook& GetGateConfig(int gateId) const;
  Sprite GateRewardIcon(int gateId) const;
  Sprite GetMilestoneSprite(int gateId) const;
  Sprite GateSprite(MilestoneStates state) const;
  Sprite GetEvilBuildingSprite(MilestoneStates state) const;
  // The picture of a gate at a milestone: a building's or a gate's, as its look says.
  Sprite GateLookAt(int gateId, MilestoneStates state) const;
  bool IsGateEnabled(int gateId) const override;
};

// content/config/impossible_medals.json: how a medal that the run can still win blinks.
struct ImpossibleMineMedalConfig {
  std::string PossibleMedalColor = "#ffffff";
  float BlinkToAlphaValue = 0.4f;
  float BlinkingDuration = 0.5f;
  Ease BlinkingEase = Ease::InOutSine;
  LW_FIELDS(PossibleMedalColor, BlinkToAlphaValue, BlinkingDuration, BlinkingEase)

  // Throws a content error for a colour that does not read.
  Color PossibleColor() const;
};

}  // namespace lw
