#include <gtest/gtest.h>

#include "localization/script_localization.h"
#include "rewards/chances/reward_chances.h"

namespace lw {
namespace {

std::string Chance(const std::string& number) {
  return ScriptLocalization::Get("Chance", number);
}

TEST(RewardChances, SummedChancesShowDecimalsOnlyWhenThereAreAny) {
  EXPECT_EQ(AccumulatedChanceText(0.25f + 0.25f), Chance("50"));
  EXPECT_EQ(AccumulatedChanceText(0.25f + 0.25f + 0.1f), Chance("60.0"));
  EXPECT_EQ(AccumulatedChanceText(0.125f), Chance("12.5"));
  EXPECT_EQ(AccumulatedChanceText(0.3333f), Chance("33.3"));
  EXPECT_EQ(AccumulatedChanceText(0), Chance("0"));
}

TEST(RewardChances, OwnChancesHaveTwoDecimalsWithHalvesToEven) {
  EXPECT_EQ(IndividualChanceText(0.125f), Chance("12.5"));
  EXPECT_EQ(IndividualChanceText(0.33333f), Chance("33.33"));
  EXPECT_EQ(IndividualChanceText(0.00125f), Chance("0.12"));
}

TEST(RewardChances, EachRarityHasItsName) {
  EXPECT_EQ(GetLocalizedRarity(RewardChancesRarityType::Legendary), "Legendary");
  EXPECT_THROW(GetLocalizedRarity(static_cast<RewardChancesRarityType>(5)), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace lw
