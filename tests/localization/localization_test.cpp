#include <algorithm>
#include <set>

#include "engine/core/content_files.h"
#include "engine/core/process_wide.h"
#include "engine/json/json.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences_store.h"
#include "engine/text/shaped_text.h"
#include "localization/localization_store.h"
#include "localization/script_localization.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(Texts, EveryAccessorHasAnEnglishText) {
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
    if (term.find("Mainland") == std::string::npos) continue;
    EXPECT_EQ(text.AsString().find("大陸"), std::string::npos) << term;
  }
}

TEST(LocalizationStore, KeepsTheChosenLanguageAndFallsBackToEnglish) {
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  // Ukrainian is found by its code but never offered, so it has no texts of its own.
  LocalizationStore::Get().SetCurrentLanguage(Languages::GetLanguageFromLanguageCode("uk"));

  ResetProcessWide();
  PreferencesStore::Get().Open(folder.File("preferences"));
  EXPECT_EQ(LocalizationStore::Get().CurrentLanguage().NameInEnglish, "Ukranian");
  EXPECT_EQ(ScriptLocalization::NotEnoughCash("Ice Cash"), "Not enough Ice Cash!");
}

TEST(LocalizationStore, TakesTheEnglishTextsReadAhead) {
  ResetProcessWide();
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  LocalizationStore::ReadEnglishAhead();
  EXPECT_EQ(ScriptLocalization::NotEnoughCash("Ice Cash"), "Not enough Ice Cash!");
  EXPECT_TRUE(LocalizationStore::Get().HasTerm("DecimalMark"));
}

// Each language, once chosen, writes its own name without a missing glyph, and the four that write Han characters draw
// them each in their own country's way.
TEST(Languages, EachWritesItsNameInItsOwnFont) {
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  std::set<const Font*> ideographFonts;
  for (const Language& language : Languages::AllLanguages()) {
    LocalizationStore::Get().SetCurrentLanguage(language);
    FontAssetLocalizeService::LoadFontAssets();
    const ShapedText name = ShapeText(language.LocalizedName, {});
    EXPECT_TRUE(std::ranges::none_of(name.Glyphs, [](const auto& glyph) { return glyph.Id == 0; }))
        << language.NameInEnglish;
    if (std::set<std::string_view>{"zh-CN", "zh-TW", "ja", "ko"}.contains(language.LanguageCode)) {
      ideographFonts.insert(ShapeText("骨", {}).Glyphs.at(0).Face);
    }
  }
  EXPECT_EQ(ideographFonts.size(), 4u);
}

TEST(Languages, LocalesFindTheClosestLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"pt_BR", "pt-BR"}, {"pt", "pt-PT"}, {"de_AT", "de"}, {"uk_UA", "uk"}, {"tlh", "en"}};
  for (const auto& [locale, code] : cases) EXPECT_EQ(Languages::GetLanguageFromLocale(locale).LanguageCode, code);
}

TEST(Languages, TheMenuIsSortedAndAndroidOffersOneLess) {
  const auto menu = SupportedLanguages::GetLocalizedNamesOfAllSupportedLanguages();
  ASSERT_EQ(menu.size(), 28u);
  EXPECT_EQ(menu[1]->NameInEnglish, "Czech");
  Platform::Get().Kind = PlatformKind::Android;
  EXPECT_EQ(SupportedLanguages::GetLocalizedNamesOfAllSupportedLanguages().size(), 27u);
}

}  // namespace
}  // namespace lw
