/*
 * Checks the texts made for super managers: strengths as numbers with a sign, effect descriptions
 * looked up by a key, and rarity names. A strength is first formatted to text and that text is
 * then put into a description's placeholder, so the two steps are tested apart. The current
 * language is shared by the whole process, which is why the test that goes through the languages
 * sets English again at its end; the others compare with English texts.
 */
#include "features/mainland/super_managers/ui/super_manager_texts.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/preferences_store.h"
#include "localization/languages.h"
#include "localization/localization_store.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(SuperManagerTexts, StrengthsAreFlooredOrRoundedToTwoDecimals) {
  struct Case {
    double Strength;
    bool Percentage;
    bool Floored;
    std::string Text;
  };
  // Percentages are multiplied by 100 first, and trailing zeros are left out: 0.256 gives 25.6%.
  // Flooring keeps 1.999 at 1.99 where rounding would give 2. The values 3.125 and 2.125 are exact
  // in binary, so they are true ties, and both go to the even digit: 3.12 and 2.12.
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
  // The last two digits of the effect id end the key, with the leading zero kept: 10001 gives 01
  // and 10017 gives 17.
  EXPECT_EQ(SuperManagerTexts::EffectDescriptionKey(10001, SuperManagerDescriptionType::Short),
            "SuperManagerEffectDescriptionShort01");
  EXPECT_EQ(SuperManagerTexts::EffectDescriptionKey(10017, SuperManagerDescriptionType::Long),
            "SuperManagerEffectDescriptionLong17");
  EXPECT_EQ(SuperManagerTexts::EffectDescription(10006, SuperManagerDescriptionType::Short, "2.5"),
            "Shaft income 2.5x");
  EXPECT_EQ(SuperManagerTexts::EffectDescription(10099, SuperManagerDescriptionType::Short, "2"), "");
}

TEST(SuperManagerTexts, TheDividendSaysItsCashAndHowOftenItPays) {
  EXPECT_EQ(SuperManagerTexts::EffectDescription(10005, SuperManagerDescriptionType::Long, "2.1"),
            "Dividend: pays 2.1x Cash of the shaft's output to the warehouse every 5 seconds.");
  EXPECT_EQ(SuperManagerTexts::EffectDescription(10005, SuperManagerDescriptionType::Short, "2"), "Pays 2x Cash");
}

// Each description, in each language, leaves none of its placeholders unfilled.
TEST(SuperManagerTexts, EveryEffectDescriptionIsFilledInEveryLanguage) {
  const TemporaryFolder folder;
  // The store is opened on a file in a temporary folder before the language changes, so the test
  // works on preferences of its own.
  PreferencesStore::Get().Open(folder.File("preferences"));
  for (const Language& language : Languages::AllSupportedLanguages()) {
    LocalizationStore::Get().SetCurrentLanguage(language);
    for (int id = 10001; id <= 10021; ++id) {
      for (const SuperManagerDescriptionType type :
           {SuperManagerDescriptionType::Short, SuperManagerDescriptionType::Long}) {
        const std::string text = SuperManagerTexts::EffectDescription(id, type, "2");
        // The pattern finds a number in braces, such as {0}, that was left standing in the text.
        EXPECT_FALSE(std::regex_search(text, std::regex(R"(\{\d+\})")))
            << language.LanguageCode << " " << SuperManagerTexts::EffectDescriptionKey(id, type) << ": " << text;
      }
    }
  }
  LocalizationStore::Get().SetCurrentLanguage(Languages::GetLanguageFromLanguageCode("en"));
}

TEST(SuperManagerTexts, ARarityOutsideTheFourHasNoName) {
  EXPECT_EQ(SuperManagerTexts::RarityName(SuperManagerRarity::Epic), "Epic");
  // The cast makes a value that no enumerator has; it must throw and not return an empty name.
  EXPECT_THROW(SuperManagerTexts::RarityName(static_cast<SuperManagerRarity>(5)), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace lw
