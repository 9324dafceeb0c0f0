/*
 * Holds the game's texts, its choice of language and its fonts to what a player should read. The
 * store, the preferences and the platform are process-wide, so a test that chooses a language
 * first opens preferences in a temporary folder, where the choice is written. Two tests also reset
 * the process-wide state, one to imitate a restart and one to start without texts already read.
 */
#include <algorithm>
#include <set>

#include "engine/core/content_files.h"
#include "engine/core/process_wide.h"
#include "engine/json/json.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences_store.h"
#include "engine/text/shaped_text.h"
#include "localization/localization_store.h"
#include "localization/number_forms.h"
#include "localization/script_localization.h"
#include "support/language_table.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(Texts, EveryAccessorHasAnEnglishText) {
// Expanding LW_TERM to its key alone turns the two lists of terms into one array, so a term added
// to either list is checked here without a change to the test.
#define LW_TERM(Name, key) key,
  constexpr const char* Keys[] = {
#include "localization/mainland_terms.inc"
#include "localization/terms.inc"
  };
#undef LW_TERM
  for (const char* key : Keys) EXPECT_TRUE(LocalizationStore::Get().HasTerm(key)) << key;
  EXPECT_EQ(ScriptLocalization::GetLocalizedDate(DateTime::FromCivil(2021, 3, 5)), "5 March 2021");
}

// Each language names a thing one way: a player who reads two words takes them for two things.
TEST(Texts, EachLanguageKeepsOneWordPerThing) {
  struct Refused {
    const char* File;
    const char* Word;
    const char* Instead;
  };
  constexpr Refused Cases[] = {
      {"texts/de.json", "Super Cash", "Supergeld"}, {"texts/de.json", "Superbargeld", "Supergeld"},
      {"texts/de.json", "Edelstein", "Juwelen"},    {"texts/de.json", "Super-Manager", "Supermanager"},
      {"texts/ja.json", "宝石", "ジェム"},          {"texts/ja.json", "スーパーキャッシュ", "Sキャッシュ"},
  };
  // The search is for a plain run of bytes, so a refused word is also found inside a longer one:
  // "Edelstein" catches "Edelsteine" too.
  for (const Refused& refused : Cases) {
    const Json texts = Json::Parse(ReadContent(refused.File));
    for (const auto& [term, text] : texts.Members()) {
      EXPECT_EQ(text.AsString().find(refused.Word), std::string::npos)
          << refused.File << ": " << term << " says " << refused.Word << " where the game says " << refused.Instead;
    }
  }
  // The mainland is not one of the continents.
  const Json japanese = Json::Parse(ReadContent("texts/ja.json"));
  for (const auto& [term, text] : japanese.Members()) {
    // Only terms with "Mainland" in their key are held to this; the word for a continent may stand
    // in other texts.
    if (term.find("Mainland") == std::string::npos) continue;
    EXPECT_EQ(text.AsString().find("大陸"), std::string::npos) << term;
  }
}

TEST(LocalizationStore, KeepsTheChosenLanguageAndFallsBackToEnglish) {
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  // Ukrainian is found by its code but never offered, so it has no texts of its own.
  LocalizationStore::Get().SetCurrentLanguage(Languages::GetLanguageFromLanguageCode("uk"));

  // Stands for a restart: the language must now come back from the preferences file, which is why
  // the same path is opened again. The English sentence expected below shows the fallback at work
  // while Ukrainian stays the current language.
  ResetProcessWide();
  PreferencesStore::Get().Open(folder.File("preferences"));
  EXPECT_EQ(LocalizationStore::Get().CurrentLanguage().NameInEnglish, "Ukranian");
  EXPECT_EQ(ScriptLocalization::NotEnoughCash("Ice Cash"), "Not enough Ice Cash!");
}

TEST(LocalizationStore, TakesTheEnglishTextsReadAhead) {
  // The reset must come before the read-ahead, or texts loaded by an earlier test could answer the
  // lookups below.
  ResetProcessWide();
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  LocalizationStore::ReadEnglishAhead();
  EXPECT_EQ(ScriptLocalization::NotEnoughCash("Ice Cash"), "Not enough Ice Cash!");
  EXPECT_TRUE(LocalizationStore::Get().HasTerm("DecimalMark"));
}

TEST(NumberForms, EachLanguageCountsByItsOwnRules) {
  struct Case {
    const char* Code;
    std::int64_t Count;
    NumberForm Form;
  };
  // The rows sit where the rules part. Russian goes by the last digit except in the teens, so 21
  // is One but 11 is Many; Polish keeps One for 1 itself, so 21 is Many. Czech has Few for 2 to 4
  // only, and Romanian looks at the last two digits, so 101 counts like 1 to 19. The -1 row shows
  // that the sign does not matter.
  constexpr Case Cases[] = {
      {"ru", 1, NumberForm::One},   {"ru", 21, NumberForm::One},   {"ru", 11, NumberForm::Many},
      {"ru", 3, NumberForm::Few},   {"ru", 13, NumberForm::Many},  {"ru", 24, NumberForm::Few},
      {"ru", 10, NumberForm::Many}, {"ru", 0, NumberForm::Many},   {"pl", 21, NumberForm::Many},
      {"pl", 22, NumberForm::Few},  {"cs", 4, NumberForm::Few},    {"cs", 22, NumberForm::Other},
      {"ro", 19, NumberForm::Few},  {"ro", 20, NumberForm::Other}, {"ro", 101, NumberForm::Few},
      {"fr", 0, NumberForm::One},   {"en", 0, NumberForm::Other},  {"ja", 1, NumberForm::Other},
      {"hu", -1, NumberForm::One},
  };
  for (const Case& c : Cases) EXPECT_EQ(NumberFormOf(c.Code, c.Count), c.Form) << c.Code << " " << c.Count;
  // A counted key is a term, a "#" and the name of a form. Without a known form or without a term
  // before the "#", the result is empty and the key counts as an ordinary one.
  EXPECT_EQ(TermOfCountedKey("+{0} Chests#few"), "+{0} Chests");
  EXPECT_EQ(TermOfCountedKey("Cards#some"), std::nullopt);
  EXPECT_EQ(TermOfCountedKey("#one"), std::nullopt);
}

// A counted term takes the form that the language gives for the number, and its plain text where it gives none; a
// language never borrows the English form.
TEST(LocalizationStore, GivesACountedTermTheFormOfItsNumber) {
  const LanguageTable languages;
  const TextIn<int> Cases[] = {
      {"ru", 10, "10 карт"}, {"ru", 3, "3 карты"},  {"ru", 21, "21 карта"},  {"hu", 10, "10 kártya"},
      {"en", 5, "5 Cards"},  {"ja", 1, "1 カード"}, {"de", 25, "25 Karten"},
  };
  languages.ExpectEach(Cases, [](const auto& row) {
    return Format("{0} {1}", row.Value, ScriptLocalization::GetCounted("Cards", row.Value));
  });
  languages.Use("ru");
  // The first number picks the form and the values after it fill the placeholders, so 2 is passed
  // twice: once to choose Few, once to be shown.
  EXPECT_EQ(ScriptLocalization::GetCounted("+{0} Chests", 2, 2), "+2 сундука");
}

// Each language, once chosen, writes its own name without a missing glyph, and the four that write Han characters draw
// them each in their own country's way.
TEST(Languages, EachWritesItsNameInItsOwnFont) {
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  std::set<const Font*> ideographFonts;
  for (const Language& language : Languages::AllLanguages()) {
    LocalizationStore::Get().SetCurrentLanguage(language);
    // The fonts follow the current language, so they are loaded after it is set and before
    // anything is shaped.
    FontAssetLocalizeService::LoadFontAssets();
    const ShapedText name = ShapeText(language.LocalizedName, {});
    // Glyph 0 is the one a font draws for a character that it lacks.
    EXPECT_TRUE(std::ranges::none_of(name.Glyphs, [](const auto& glyph) { return glyph.Id == 0; }))
        << language.NameInEnglish;
    if (std::set<std::string_view>{"zh-CN", "zh-TW", "ja", "ko"}.contains(language.LanguageCode)) {
      // This character is drawn differently from country to country. Faces are compared by
      // address, so two languages that share one would leave fewer than four in the set.
      ideographFonts.insert(ShapeText("骨", {}).Glyphs.at(0).Face);
    }
  }
  EXPECT_EQ(ideographFonts.size(), 4u);
}

TEST(Languages, LocalesFindTheClosestLanguage) {
  // An exact region wins, a bare "pt" goes to Portugal, an unknown region falls back to its
  // language, and an unknown language to English.
  const std::pair<const char*, const char*> cases[] = {
      {"pt_BR", "pt-BR"}, {"pt", "pt-PT"}, {"de_AT", "de"}, {"uk_UA", "uk"}, {"tlh", "en"}};
  for (const auto& [locale, code] : cases) EXPECT_EQ(Languages::GetLanguageFromLocale(locale).LanguageCode, code);
}

TEST(Languages, TheMenuIsSortedAndAndroidOffersOneLess) {
  const auto menu = SupportedLanguages::GetLocalizedNamesOfAllSupportedLanguages();
  ASSERT_EQ(menu.size(), 28u);
  EXPECT_EQ(menu[1]->NameInEnglish, "Czech");
  // The platform is looked at on each call, so the second list is shorter without a reset.
  Platform::Get().Kind = PlatformKind::Android;
  EXPECT_EQ(SupportedLanguages::GetLocalizedNamesOfAllSupportedLanguages().size(), 27u);
}

}  // namespace
}  // namespace lw
