#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "engine/tween/ease.h"
#include "features/lucky_games/draw/lucky_draw_interfaces.h"

// content/config/lucky_draw.json: which draws are on and with which texts, the shaft that unlocks the draw, the
// colours of the rarities, and the timing of the draw's animation.

namespace lw {

// A colour of one rarity, "#rrggbb" or "#rrggbbaa".
struct LuckyDrawRarityToColorMapping {
  LuckyDrawRewardRarity Rarity = LuckyDrawRewardRarity::Common;
  std::string Color;
  LW_FIELDS(Rarity, Color)
};

// One draw id: whether it runs, and the terms of its title, of its end with every prize drawn, of its closed window
// and of its interstitial's line.
struct LuckyDrawDataMapping {
  int LuckyDrawId = 0;
  bool Enabled = false;
  std::string FaqSectionPublishId;
  std::string HeaderText;
  std::string CongratulationsText;
  std::string TimesUpText;
  std::string OneLinerText;
  LW_FIELDS(LuckyDrawId, Enabled, FaqSectionPublishId, HeaderText, CongratulationsText, TimesUpText, OneLinerText)
};

// The dark overlay over the panel while a draw plays.
struct LuckyDrawOverlayFadeTweenSettings {
  float OverlayAlpha = 0.75f;
  float FadeTime = 0.3f;
  LW_FIELDS(OverlayAlpha, FadeTime)
};

// The highlight that jumps over the slots. Its blinks slow down from the first duration to the last.
struct LuckyDrawRewardBlinkTweenSettings {
  float BlinkDurationStart = 0.2f;
  float BlinkDurationEnd = 0.5f;
  Ease BlinkDurationTransitionEase = Ease::InCubic;
  Ease FadeInEase = Ease::OutQuad;
  Ease FadeOutEase = Ease::InQuad;
  LW_FIELDS(BlinkDurationStart, BlinkDurationEnd, BlinkDurationTransitionEase, FadeInEase, FadeOutEase)

  // The duration of a blink at that share (0 to 1) of the jumps.
  float GetBlinkDuration(float lifetimePercentage) const;
};

// The drawn prize's blinks.
struct LuckyDrawRewardSelectTweenSettings {
  float Duration = 0.25f;
  int NumberOfLoops = 4;
  Ease FadeInEase = Ease::OutQuad;
  Ease FadeOutEase = Ease::InQuad;
  LW_FIELDS(Duration, NumberOfLoops, FadeInEase, FadeOutEase)
};

// The stamp that marks a slot drawn.
struct LuckyDrawRewardCollectTweenSettings {
  float FadeInDuration = 0.5f;
  Ease FadeInEase = Ease::OutCubic;
  float ScaleDuration = 1;
  Ease ScaleEase = Ease::OutElastic;
  LW_FIELDS(FadeInDuration, FadeInEase, ScaleDuration, ScaleEase)
};

struct LuckyDrawAnimationSettings {
  int NumberOfJumps = 12;
  LuckyDrawOverlayFadeTweenSettings OverlayFadeTweenSettings;
  LuckyDrawRewardBlinkTweenSettings BlinkTweenSettings;
  LuckyDrawRewardSelectTweenSettings SelectTweenSettings;
  LuckyDrawRewardCollectTweenSettings CollectTweenSettings;
  LW_FIELDS(NumberOfJumps, OverlayFadeTweenSettings, BlinkTweenSettings, SelectTweenSettings, CollectTweenSettings)
};

// Texts come in the current language at the moment of the call, and are empty for a draw without a mapping, which is
// never enabled. A rarity without a colour logs an error and shows white.
struct LuckyDrawConfig {
  std::string DrawPurchaseSprite;
  std::vector<LuckyDrawRarityToColorMapping> RewardBackgroundColors;
  std::vector<LuckyDrawRarityToColorMapping> RewardCollectedColors;
  std::vector<LuckyDrawRarityToColorMapping> RarityTextColors;
  std::vector<LuckyDrawRarityToColorMapping> RarityTextGradientColors;
  int TierToUnlockLuckyDraw = 10;
  LuckyDrawAnimationSettings AnimationSettings;
  std::vector<LuckyDrawDataMapping> DataMappings;
  LW_FIELDS(DrawPurchaseSprite, RewardBackgroundColors, RewardCollectedColors, RarityTextColors,
            RarityTextGradientColors, TierToUnlockLuckyDraw, AnimationSettings, DataMappings)

  // The picture of the purchase's confirmation.
  Sprite GetDrawPurchaseSprite() const;

  // A slot's border, the cover of a drawn slot (and the highlight), and the rarity's word in the prize popup.
  Color GetRewardBackgroundColor(LuckyDrawRewardRarity rarity) const;
  Color GetRewardCollectedColor(LuckyDrawRewardRarity rarity) const;
  Color GetRarityTextColor(LuckyDrawRewardRarity rarity) const;
  // The lower colour of the rarity word's gradient, which runs up to white; transparent without a mapping.
  Color GetTextGradient(LuckyDrawRewardRarity rarity) const;

  // Whether the content has a draw of this id, enabled or not.
  bool Knows(int luckyDrawId) const { return GetDataMapping(luckyDrawId) != nullptr; }
  bool IsDrawEnabled(int luckyDrawId) const;
  std::string GetHeaderText(int luckyDrawId) const;
  std::string GetCongratulationsText(int luckyDrawId) const;
  std::string GetTimesUpText(int luckyDrawId) const;
  std::string GetOneLinerText(int luckyDrawId) const;

  // Throws ContentError for two mappings of one draw id, or a colour that cannot be read.
  void Check() const;

 private:
  const LuckyDrawDataMapping* GetDataMapping(int luckyDrawId) const;
};

}  // namespace lw
