/*
 * Turns the payloads of two feature tests into reactive values: a colour, and a set of unlock
 * thresholds. Payloads are checked or parsed in full before any property is set, so a bad one
 * leaves the earlier values in place.
 */
#include "player_services/ab_test_features.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "engine/json/read_text.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

struct EarlyGameUnlockMoveDto {
  int CollectibleUnlockCorridor = 0;
  double SkillTreeUnlockCost = 0;
  int TimeLimitedOfferUnlockCorridor = 0;
  int SuperManagerOfferUnlockCorridor = 0;
  int LuckyDrawUnlockCorridor = 0;
  LW_FIELDS(CollectibleUnlockCorridor, SkillTreeUnlockCost, TimeLimitedOfferUnlockCorridor,
            SuperManagerOfferUnlockCorridor, LuckyDrawUnlockCorridor)
};

std::optional<Color> ParseHexColor(std::string digits) {
  if (digits.starts_with('#')) digits.erase(0, 1);
  const size_t length = digits.size();
  // Three or four digits are one per channel, six or eight are two; the odd count in each pair of
  // lengths leaves out alpha.
  if (length != 3 && length != 4 && length != 6 && length != 8) return std::nullopt;
  // This check keeps std::stoi below from throwing. The unsigned char matters, since std::isxdigit
  // is undefined for negative values.
  if (!std::ranges::all_of(digits, [](unsigned char digit) { return std::isxdigit(digit); })) return std::nullopt;

  const size_t width = length <= 4 ? 1 : 2;
  // Scales by the largest value of the width: "#F80" gives 15/15, 8/15 and 0/15, and alpha keeps
  // its 1.
  const float full = width == 1 ? 15 : 255;
  std::array<float, 4> channels{1, 1, 1, 1};
  for (size_t index = 0; index < length / width; ++index) {
    channels[index] = static_cast<float>(std::stoi(digits.substr(index * width, width), nullptr, 16)) / full;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

void DummyAbTestFeature::ActivateFeature(const std::string& payload) {
  if (const std::optional<Color> color = ParseHexColor(payload)) color_.Set(*color);
}

void EarlyGameUnlockMoveAbTestFeature::ActivateFeature(const std::string& payload) {
  // Enabled only after the thresholds are set, so that whoever reacts to the switch reads the new
  // values.
  if (Apply(payload)) enabled_.Set(true);
}

bool EarlyGameUnlockMoveAbTestFeature::Apply(const std::string& payload) {
  EarlyGameUnlockMoveDto values;
  try {
    values = ReadWholeText<EarlyGameUnlockMoveDto>(payload);
  } catch (const JsonError&) {
    logger_.Error("Failed to parse EarlyGameUnlockMove payload.");
    return false;
  }
  collectible_.Set(values.CollectibleUnlockCorridor);
  skillTreeCost_.Set(values.SkillTreeUnlockCost);
  timeLimitedOffer_.Set(values.TimeLimitedOfferUnlockCorridor);
  superManagerOffer_.Set(values.SuperManagerOfferUnlockCorridor);
  luckyDraw_.Set(values.LuckyDrawUnlockCorridor);
  return true;
}

}  // namespace lw
