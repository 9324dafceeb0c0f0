/*
 * Holds the texts of the current language beside the English ones, looks terms up in both, and
 * connects number formatting, labels and fonts to that lookup at start. A background read begun
 * before the store exists is picked up when the first text is asked for. Changing the language
 * replaces the translated table and the language pointer, while English stays once it is loaded.
 * SetCurrentLanguage does not touch the fonts: LoadFontAssets has to run after it.
 */
#include "localization/localization_store.h"

#include <cctype>

#include "engine/core/content_files.h"
#include "engine/core/process_wide.h"
#include "engine/json/config.h"
#include "engine/platform/platform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/label.h"
#include "localization/number_forms.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

Preference<std::string> ChosenLanguageCode() {
  return Preference<std::string>("Localization.LanguageCode");
}

std::string LocalizedTimeSuffix(TimeSuffix unit) {
  constexpr Term Marks[] = {ScriptLocalization::Day, ScriptLocalization::Hour, ScriptLocalization::Minute,
                            ScriptLocalization::Second};
  // The enum's value is the index, so the marks must stand in the order of TimeSuffix.
  return Marks[static_cast<int>(unit)]();
}

// "30 min" stays on one line: a number and its unit are read as one, and a line that ends in "30" says nothing.
std::string TiedToItsNumber(std::string text) {
  constexpr std::string_view NoBreakSpace = "\u00A0";
  // In "30 min" the space at 2 follows a digit and is replaced. The new character takes two bytes
  // in UTF-8, so the search resumes on its second byte, which is no plain space. The test for at >
  // 0 keeps a leading space from reading before the text.
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
    if (at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1]))) text.replace(at, 1, NoBreakSpace);
  }
  return text;
}

}  // namespace

LocalizationStore& LocalizationStore::Get() {
  return ProcessWide<LocalizationStore>();
}

LocalizationStore::LocalizationStore() {
  // The stored code goes through the locale lookup too, so one without an exact row still finds a
  // relative, without an error in the log.
  Switch(Languages::GetLanguageFromLocale(ChosenLanguageCode().Find().value_or(SystemLocale())));
}

const LocalizationStore::Texts& LocalizationStore::English() const {
  if (!english_) english_ = EnglishTexts();
  return *english_;
}

std::string LocalizationStore::Text(std::string_view term) const {
  // The list is built before the first lookup, so the first text asked for loads English even if
  // the translation has the term. While English is current, translated_ is empty and the second
  // table answers.
  for (const Texts* texts : {&translated_, &English()}) {
    if (const std::optional<std::string_view> found = texts->Find(term)) return std::string(*found);
  }
  if (!term.empty()) QORLogger::Error("There is no English text for the term \"{0}\"", term);
  return {};
}

std::string LocalizationStore::CountedText(std::string_view term, std::int64_t count) const {
  // With English current, translated_ holds nothing, so the forms must come from the English
  // table.
  const Texts& own = language_ == &Languages::English() ? English() : translated_;
  const std::string key = CountedKey(term, NumberFormOf(language_->LanguageCode, count));
  if (const std::optional<std::string_view> found = own.Find(key)) return std::string(*found);
  return Text(term);
}

void LocalizationStore::SetCurrentLanguage(const Language& language) {
  // The switch comes before the saving: if reading the texts throws, the stored choice stays as it
  // was.
  Switch(language);
  ChosenLanguageCode().Set(std::string(language.LanguageCode));
}

void LocalizationStore::ForgetChosenLanguage() {
  // Only the stored code goes; the running store keeps its language.
  ChosenLanguageCode().Delete();
}

std::string LocalizationStore::TextIn(const Language& language, std::string_view term) {
  for (const Language* texts : {&language, &Languages::English()}) {
    const Texts read = LoadTexts(*texts);
    // The view points into the table read in this round, so it is copied before that table is
    // destroyed.
    if (const std::optional<std::string_view> found = read.Find(term)) return std::string(*found);
  }
  return {};
}

LocalizationStore::Texts LocalizationStore::LoadTexts(const Language& language) {
  const std::string file = Format("texts/{0}.json", language.LanguageCode);
  Texts texts;
  // Another language may lack its file and then falls back on English term by term. English has no
  // such fallback, so its file is read without this check.
  if (&language != &Languages::English() && !ContentExists(file)) return texts;
  ReadJsonContent(file, [&texts](const Json& json) {
    for (const auto& [term, text] : json.Members()) texts.Add(term, text.AsString());
  });
  texts.Seal();
  return texts;
}

void LocalizationStore::ReadEnglishAhead() {
  // Neither this check nor a second call starts a needless read: the store may have its texts
  // already, and a valid result means that one is under way.
  if (ExistingProcessWide<LocalizationStore>()) return;
  ReadingAhead& ahead = ProcessWide<ReadingAhead>();
  if (!ahead.English.Valid())
    ahead.English = BackgroundThreads::Get().Run([] { return LoadTexts(Languages::English()); });
}

LocalizationStore::Texts LocalizationStore::EnglishTexts() {
  ReadingAhead* ahead = ExistingProcessWide<ReadingAhead>();
  // An error in them comes out here, as if they were read now.
  return ahead && ahead->English.Valid() ? ahead->English.Take() : LoadTexts(Languages::English());
}

void LocalizationStore::Switch(const Language& language) {
  // English is left out here because English() supplies it, which avoids holding it twice. If
  // loading throws, neither member has changed yet.
  translated_ = &language == &Languages::English() ? Texts{} : LoadTexts(language);
  language_ = &language;
}

void FontAssetLocalizeService::LoadFontAssets() {
  const Language& language = LocalizationStore::Get().CurrentLanguage();
  SetTextLanguage(language.LanguageCode, language.ScriptFont);
  Label::SetTermLookup([](const std::string& term) { return ScriptLocalization::Get(term); });
}

void InitialLanguageService::Initialize() {
  // On iOS this overrides the stored code at each start until the player has chosen. Elsewhere the
  // constructor's choice stands.
  if (Platform::Get().Kind == PlatformKind::Ios && !playerPrefs_.PlayerHasSetLanguageManually.Get()) {
    LocalizationStore::Get().SetCurrentLanguage(Languages::GetLanguageFromLocale(SystemLocale()));
  }
  // These callbacks look their texts up when called, so they follow a later change of language
  // without being set again.
  NumberFormatter::SetLocalizedSuffixes([](TimeSuffix unit) { return LocalizedTimeSuffix(unit); });
  NumberFormatter::SetLocalizedLoneMinutes(
      [](std::int64_t minutes) { return TiedToItsNumber(ScriptLocalization::LoneMinutes(minutes)); });
  NumberFormatter::SetLocalizedDecimalMark([] { return ScriptLocalization::Get("DecimalMark"); });
  NumberFormatter::SetLocalizedFactorForm(
      [](const std::string& number) { return ScriptLocalization::Get("{0}x", number); });
  // This comes last, since the iOS branch above may have changed the language whose fonts are set.
  FontAssetLocalizeService::LoadFontAssets();
}

}  // namespace lw
