/*
 * Compares the chance texts and rarity names with what is expected of them, sending one table of
 * fractions through both chance functions.
 */
#include <gtest/gtest.h>

#include <utility>

#include "localization/script_localization.h"
#include "rewards/chances/reward_chances.h"

namespace lw {
namespace {

std::string Chance(const std::string& number) {
  return ScriptLocalization::Get("Chance", number);
}

// A rarity's sum and a reward's own chance read alike: whole numbers without decimals, else one; below 1 per cent two.
TEST(RewardChances, SummedAndOwnChancesShareOneFormat) {
  // The inputs are fractions of one: 0.125 is 12.5 per cent, and 0.0025 is 0.25, which is below 1
  // and so keeps two decimals. The first two rows add up floats, as a rarity's sum does, and still
  // have to read as whole numbers.
  const std::pair<float, const char*> cases[] = {{0.25f + 0.25f, "50"},
                                                 {0.25f + 0.25f + 0.1f, "60"},
                                                 {0.125f, "12.5"},
                                                 {0.3333f, "33.3"},
                                                 {0.7f, "70"},
                                                 {0.0025f, "0.25"},
                                                 {0, "0"}};
  for (const auto& [chance, number] : cases) {
    EXPECT_EQ(AccumulatedChanceText(chance), Chance(number)) << chance;
    EXPECT_EQ(IndividualChanceText(chance), Chance(number)) << chance;
  }
}

TEST(RewardChances, EachRarityHasItsName) {
  EXPECT_EQ(GetLocalizedRarity(RewardChancesRarityType::Legendary), "Legendary");
  // A value that has no name throws instead of giving some text.
  EXPECT_THROW(GetLocalizedRarity(static_cast<RewardChancesRarityType>(5)), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace lw
