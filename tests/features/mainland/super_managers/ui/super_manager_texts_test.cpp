#include "features/mainland/super_managers/ui/super_manager_texts.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(SuperManagerTexts, StrengthsAreFlooredOrRoundedToTwoDecimals) {
  struct Case {
    double Strength;
    bool Percentage;
    bool Floored;
    std::string Text;
  };
  for (const Case& c : std::vector<Case>{{0.256, true, true, "25.6%"},
                                         {1.999, false, true, "1.99x"},
                                         {0.03125, true, false, "3.12%"},
                                         {2.125, false, false, "2.12x"},
                                         {1.5, false, true, "1.5x"}}) {
    const std::string text = c.Floored ? SuperManagerTexts::ToStrengthFormatFloored(c.Strength, c.Percentage, true)
                                       : SuperManagerTexts::ToStrengthFormatRounded(c.Strength, c.Percentage, true);
    EXPECT_EQ(text, c.Text) << c.Strength;
  }
  EXPECT_EQ(SuperManagerTexts::ToStrengthFormatFloored(0.256, true, false), "25.6");
}

TEST(SuperManagerTexts, EffectDescriptionsAreKeyedByTypeAndTwoDigitsAndEmptyWithoutText) {
  EXPECT_EQ(SuperManagerTexts::EffectDescriptionKey(10001, SuperManagerDescriptionType::Short),
            "SuperManagerEffectDescriptionShort01");
  EXPECT_EQ(SuperManagerTexts::EffectDescriptionKey(10017, SuperManagerDescriptionType::Long),
            "SuperManagerEffectDescriptionLong17");
  EXPECT_EQ(SuperManagerTexts::EffectDescription(10006, SuperManagerDescriptionType::Short, {"2.5"}),
            "Shaft income 2.5x");
  EXPECT_EQ(SuperManagerTexts::EffectDescription(10099, SuperManagerDescriptionType::Short, {"2"}), "");
}

TEST(SuperManagerTexts, ARarityOutsideTheFourHasNoName) {
  EXPECT_EQ(SuperManagerTexts::RarityName(SuperManagerRarity::Epic), "Epic");
  EXPECT_THROW(SuperManagerTexts::RarityName(static_cast<SuperManagerRarity>(5)), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace lw
