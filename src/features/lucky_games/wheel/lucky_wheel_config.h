#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "engine/tween/ease.h"
#include "features/lucky_games/wheel/lucky_wheel_tables.h"

namespace lw {

// The looks of one rarity: "#rrggbb" colours and the view template of the sparkles behind its reward.
struct LuckyWheelRarityMapping {
  LuckyWheelRarity Rarity = LuckyWheelRarity::Common;
  std::string Color;
  std::string BackgroundColor;
  std::string ParticleFx;
  LW_FIELDS(Rarity, Color, BackgroundColor, ParticleFx)
};

// How the wheel turns for one spin type. A curve is a list of progress values from 0 to 1 at evenly spaced times.
struct LuckyWheelSpinTypeMapping {
  LuckyWheelSpinType SpinType = LuckyWheelSpinType::Single;
  int NumberOfFullRotations = 3;
  // Seconds per degree of turn.
  float SpinDuration = 0.002F;
  float EndHoldDuration = 0.3F;
  std::vector<std::vector<float>> EaseCurves;
  std::vector<float> FirstRollCurve;
  LW_FIELDS(SpinType, NumberOfFullRotations, SpinDuration, EndHoldDuration, EaseCurves, FirstRollCurve)
};

// One wheel id: whether it runs, its interstitial's texts (terms) and pictures, and its cart in the mine.
struct LuckyWheelDataMapping {
  int LuckyWheelId = 0;
  bool Enabled = false;
  std::string HeaderText;
  std::string OneLinerText;
  std::string MineEntranceView;
  std::string InterstitialBackgroundSprite;
  LW_FIELDS(LuckyWheelId, Enabled, HeaderText, OneLinerText, MineEntranceView, InterstitialBackgroundSprite)
};

// content/config/lucky_wheel.json (project level). Checked as it is read: a rarity or spin type without its entry,
// a curve without points, or two entries of one wheel id are content errors.
struct LuckyWheelConfig {
  int TierToUnlock = 5;
  std::vector<LuckyWheelRarityMapping> Rarities;
  std::vector<LuckyWheelSpinTypeMapping> SpinTypes;
  std::vector<LuckyWheelDataMapping> Wheels;
  float BackgroundSpeed = 1;
  float HighlightFrequency = 0.15F;
  float WheelAnimSpeed = 0.12F;
  int HoursBetweenDiscounts = 24;
  double TooltipTimeOut = 3;
  float TooltipAnimationTime = 0.2F;
  lw::Ease TooltipSpawnAnimationEase = lw::Ease::OutBack;
  lw::Ease TooltipDespawnAnimationEase = lw::Ease::InBack;
  // The counter's fill slides along its bar from the first position (none) to the second (full).
  float SpinCounterFillEmptyPosition = -200;
  float SpinCounterFillFullPosition = 0;
  float SpinCounterFillAnimDuration = 0.4F;
  int SpinCounterVibrato = 8;
  float SpinCounterElasticity = 0.6F;
  float SpinCounterPunchScale = 0.3F;
  float SpinCounterDelay = 0.5F;
  float GrantBonusRewardAnimDuration = 0.6F;
  float GrantBonusRewardPunchScale = 0.4F;
  int GrantBonusRewardVibrato = 8;
  float GrantBonusRewardElasticity = 0.7F;
  // The cart's drive into the mine, for a cart that comes in moving.
  lw::Ease CartEntranceEase = lw::Ease::OutQuad;
  float CartEntranceAnimationTime = 1;
  float CartEntranceAnimationTarget = 0;
  LW_FIELDS(TierToUnlock, Rarities, SpinTypes, Wheels, BackgroundSpeed, HighlightFrequency, WheelAnimSpeed,
            HoursBetweenDiscounts, TooltipTimeOut, TooltipAnimationTime, TooltipSpawnAnimationEase,
            TooltipDespawnAnimationEase, SpinCounterFillEmptyPosition, SpinCounterFillFullPosition,
            SpinCounterFillAnimDuration, SpinCounterVibrato, SpinCounterElasticity, SpinCounterPunchScale,
            SpinCounterDelay, GrantBonusRewardAnimDuration, GrantBonusRewardPunchScale, GrantBonusRewardVibrato,
            GrantBonusRewardElasticity, CartEntranceEase, CartEntranceAnimationTime, CartEntranceAnimationTarget)

  // ContentError naming the first fault.
  void Check() const;

  const LuckyWheelRarityMapping& RarityMapping(LuckyWheelRarity rarity) const;
  Color GetColorForRarity(LuckyWheelRarity rarity) const;
  Color GetBackgroundColorForRarity(LuckyWheelRarity rarity) const;
  // The template of the rarity's sparkles.
  const std::string& GetParticleFx(LuckyWheelRarity rarity) const { return RarityMapping(rarity).ParticleFx; }

  const LuckyWheelSpinTypeMapping& SpinTypeMapping(LuckyWheelSpinType type) const;
  float GetWheelWheelSpinDurationFor(LuckyWheelSpinType type) const { return SpinTypeMapping(type).SpinDuration; }
  float GetEndHoldDuration(LuckyWheelSpinType type) const { return SpinTypeMapping(type).EndHoldDuration; }
  int GetFullWheelRotations(LuckyWheelSpinType type) const { return SpinTypeMapping(type).NumberOfFullRotations; }
  // The first-roll curve for a count of 1 (the rigged first single spin), else one of the list, drawn by `pick`,
  // which gets the list's length.
  const std::vector<float>& GetWheelSpinEaseCurveFor(LuckyWheelSpinType type, int spinCount,
                                                     const Callback<int(int)>& pick) const;

  const LuckyWheelDataMapping* DataMapping(int id) const;
  bool IsWheelEnabled(int id) const;
  // The current language's texts; empty for an id without an entry. The one-liner's {0} and {1} mark its golden words.
  std::string GetHeaderText(int id) const;
  std::string GetOneLinerText(int id) const;
  std::optional<std::string> GetEntranceView(int id) const;
  std::string GetInterstitialBackgroundSprite(int id) const;
};

// A curve's value at `time` in 0..1, between its evenly spaced points.
float EvaluateCurve(const std::vector<float>& curve, float time);

}  // namespace lw

namespace lw {

// The wheel's face holds this many slots, and its milestone track this many bonus slots.
inline constexpr int LuckyWheelSlots = 12;
inline constexpr int LuckyWheelBonusSlots = 4;

// Each wheel that the configuration enables has a cost row, a reward for each of the face's slots with one rigged
// reward and some weight in all, and a milestone for each bonus slot. ContentError naming the first fault.
void CheckLuckyWheelContent(const LuckyWheelConfig& config, const ILuckyWheelRewardImporter& rewards,
                            const ILuckyWheelCostImporter& costs);

}  // namespace lw
