/*
 * Answers questions about the lucky draw's settings by rarity or by draw id, turning stored text
 * into colours, a sprite and localized strings. The colour getters go through ColorOf and the text
 * getters through TextOf, and each colour getter supplies its own fallback. Lookups by draw id
 * take the first match in DataMappings, so they rely on Check refusing a second mapping of the
 * same id.
 */
#include "features/lucky_games/draw/lucky_draw_config.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "localization/script_localization.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

constexpr const char* ConfigFile = "config/lucky_draw.json";

// The result is empty in two cases: no mapping for the rarity, which is logged, and a text that
// Color::Parse cannot read, which is not logged here. The first mapping wins when a rarity is
// listed twice.
std::optional<Color> ColorOf(const std::vector<LuckyDrawRarityToColorMapping>& mappings, LuckyDrawRewardRarity rarity) {
  const auto found = std::ranges::find(mappings, rarity, &LuckyDrawRarityToColorMapping::Rarity);
  if (found == mappings.end()) {
    QORLogger::Error("No color mapping set for LuckyDrawRewardRarity.{0}", EnumName(rarity));
    return std::nullopt;
  }
  return Color::Parse(found->Color);
}

// The member pointer picks which term to read, so the four text getters share one null check.
std::string TextOf(const LuckyDrawDataMapping* mapping, std::string LuckyDrawDataMapping::*term) {
  return mapping ? ScriptLocalization::Get(mapping->*term) : std::string();
}

// Stops at the first unreadable colour. A rarity absent from the list passes, and shows up only
// when ColorOf looks for it.
void CheckColors(const std::vector<LuckyDrawRarityToColorMapping>& mappings, std::string_view what) {
  for (const LuckyDrawRarityToColorMapping& mapping : mappings) {
    if (!Color::Parse(mapping.Color)) {
      throw ContentError(
          ConfigFile, 0,
          std::string(what) + " of " + EnumName(mapping.Rarity) + " is no colour: \"" + mapping.Color + "\"");
    }
  }
}

}  // namespace

std::string LocalizedName(LuckyDrawRewardRarity rarity) {
  switch (rarity) {
    case LuckyDrawRewardRarity::Common: return ScriptLocalization::Get("RarityTypeCommon");
    case LuckyDrawRewardRarity::Rare: return ScriptLocalization::Get("RarityTypeRare");
    case LuckyDrawRewardRarity::Epic: return ScriptLocalization::Get("RarityTypeEpic");
    case LuckyDrawRewardRarity::Legendary: return ScriptLocalization::Get("RarityTypeLegendary");
  }
  // The enumeration starts at 1, so a zeroed value matches no case and ends here.
  throw ArgumentOutOfRangeError("rarity");
}

float LuckyDrawRewardBlinkTweenSettings::GetBlinkDuration(float lifetimePercentage) const {
  // With the default 0.2 to 0.5 and InCubic, halfway gives 0.5 cubed = 0.125, so 0.2 + 0.3 * 0.125
  // = 0.2375: most of the slowing comes late.
  const double eased = EaseValue(BlinkDurationTransitionEase, lifetimePercentage);
  return static_cast<float>(BlinkDurationStart + (BlinkDurationEnd - BlinkDurationStart) * eased);
}

Sprite LuckyDrawConfig::GetDrawPurchaseSprite() const {
  return Sprite::Named(DrawPurchaseSprite);
}

Color LuckyDrawConfig::GetRewardBackgroundColor(LuckyDrawRewardRarity rarity) const {
  return ColorOf(RewardBackgroundColors, rarity).value_or(Color{});
}

Color LuckyDrawConfig::GetRewardCollectedColor(LuckyDrawRewardRarity rarity) const {
  return ColorOf(RewardCollectedColors, rarity).value_or(Color{});
}

Color LuckyDrawConfig::GetRarityTextColor(LuckyDrawRewardRarity rarity) const {
  return ColorOf(RarityTextColors, rarity).value_or(Color{});
}

Color LuckyDrawConfig::GetTextGradient(LuckyDrawRewardRarity rarity) const {
  return ColorOf(RarityTextGradientColors, rarity).value_or(Color{0, 0, 0, 0});
}

bool LuckyDrawConfig::IsDrawEnabled(int luckyDrawId) const {
  const LuckyDrawDataMapping* mapping = GetDataMapping(luckyDrawId);
  // An id without a mapping reads the same as a disabled draw; Knows tells them apart.
  return mapping && mapping->Enabled;
}

std::string LuckyDrawConfig::GetHeaderText(int luckyDrawId) const {
  return TextOf(GetDataMapping(luckyDrawId), &LuckyDrawDataMapping::HeaderText);
}

std::string LuckyDrawConfig::GetCongratulationsText(int luckyDrawId) const {
  return TextOf(GetDataMapping(luckyDrawId), &LuckyDrawDataMapping::CongratulationsText);
}

std::string LuckyDrawConfig::GetTimesUpText(int luckyDrawId) const {
  return TextOf(GetDataMapping(luckyDrawId), &LuckyDrawDataMapping::TimesUpText);
}

std::string LuckyDrawConfig::GetOneLinerText(int luckyDrawId) const {
  return TextOf(GetDataMapping(luckyDrawId), &LuckyDrawDataMapping::OneLinerText);
}

void LuckyDrawConfig::Check() const {
  for (const LuckyDrawDataMapping& mapping : DataMappings) {
    // The count includes the mapping itself, so 1 is the normal result.
    if (std::ranges::count(DataMappings, mapping.LuckyDrawId, &LuckyDrawDataMapping::LuckyDrawId) > 1) {
      throw ContentError(ConfigFile, 0, "two data mappings of the lucky draw " + std::to_string(mapping.LuckyDrawId));
    }
  }
  CheckColors(RewardBackgroundColors, "the background colour");
  CheckColors(RewardCollectedColors, "the collected colour");
  CheckColors(RarityTextColors, "the rarity text colour");
  CheckColors(RarityTextGradientColors, "the rarity gradient colour");
}

// The pointer leads into DataMappings and holds only until that vector changes, so use it at once
// and do not store it.
const LuckyDrawDataMapping* LuckyDrawConfig::GetDataMapping(int luckyDrawId) const {
  const auto found = std::ranges::find(DataMappings, luckyDrawId, &LuckyDrawDataMapping::LuckyDrawId);
  return found == DataMappings.end() ? nullptr : &*found;
}

}  // namespace lw
