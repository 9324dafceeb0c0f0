/*
 * Keeps one constant table with a row per language and answers lookups by exact code or by locale
 * with references into that table. Searches run from the top, so the order of the rows decides
 * which of several matches wins, and the first row doubles as the fallback. The menu list takes
 * the supported rows, drops what the platform leaves out and sorts pointers to the rest. No row is
 * copied, so results stay valid for the whole run.
 */
#include "localization/languages.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/platform/platform.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The script fonts, from the Noto packages.
constexpr std::string_view SansFont = "Noto Sans";
constexpr std::string_view ScFont = "Noto Sans CJK SC";
constexpr std::string_view TcFont = "Noto Sans CJK TC";
constexpr std::string_view JpFont = "Noto Sans CJK JP";
constexpr std::string_view KrFont = "Noto Sans CJK KR";
constexpr std::string_view ThaiFont = "Noto Sans Thai";
constexpr std::string_view DevanagariFont = "Noto Sans Devanagari";

// The order matters. The first row is what English() returns, the last is the one that
// AllSupportedLanguages cuts off, and among rows with the same base code the upper one wins for an
// unlisted region: "es-MX" gets "es-ES", not "es-US". A new language therefore goes above the last
// row.
constexpr Language LanguageTable[] = {
    {"English", "English", "en", "English", true},
    {"German", "Deutsch", "de", "German", true},
    {"French", "Français", "fr", "French", true},
    {"Chinese Simplified", "简体中文", "zh-CN", "ChineseSimplified", false, ScFont},
    {"Russian", "Русский", "ru", "Russian", false, SansFont},
    {"Spanish", "Español", "es-ES", "Spanish", true},
    {"Spanish Latin America", "Español latino", "es-US", "Spanish", true},
    {"Italian", "Italiano", "it", "Italian", true},
    {"Turkish", "Türkçe", "tr", "Turkish", false, SansFont},
    {"Indonesian", "Indonesia", "id", "Indonesian", true},
    {"Vietnamese", "Tiếng Việt", "vi", "Vietnamese", false, SansFont},
    {"Japanese", "日本語", "ja", "Japanese", false, JpFont},
    {"Czech", "Čeština", "cs", "Czech", true},
    {"Chinese Traditional", "繁體中文", "zh-TW", "ChineseTraditional", false, TcFont},
    {"Hungarian", "Magyar", "hu", "Hungarian", true},
    {"Malaysian", "Bahasa Melayu", "ms", "English", true},
    {"Polish", "Polski", "pl", "Polish", true},
    {"Romanian", "Română", "ro", "Romanian", true},
    {"Korean", "한국어", "ko", "Korean", false, KrFont},
    {"Portuguese", "Português", "pt-PT", "Portuguese", true},
    {"Portuguese Brazil", "Português (Brasil)", "pt-BR", "Portuguese", true},
    {"Dutch", "Nederlands", "nl", "Dutch", true},
    {"Thai", "ไทย", "th", "Thai", false, ThaiFont},
    {"Hindi", "हिन्दी", "hi", "English", false, DevanagariFont},
    {"Norwegian", "Norsk", "nb", "Norwegian", true},
    {"Swedish", "Svenska", "sv", "Swedish", true},
    {"Finnish", "Suomi", "fi", "Finnish", true},
    {"Danish", "Dansk", "da", "Danish", true},
    // Found by its code, but never offered.
    {"Ukranian", "Українська", "uk", "Russian", false, SansFont},
};

template <class Test>
const Language* FindLanguage(Test test) {
  const auto found = std::ranges::find_if(LanguageTable, test);
  // A miss has to become null here, because the end of the array must not be dereferenced.
  return found == std::end(LanguageTable) ? nullptr : found;
}

// The comparison is exact, including case and separator: "pt_BR" finds nothing here and gives
// English, while GetLanguageFromLocale accepts it.
const Language& LanguageWith(std::string_view Language::*field, std::string_view value, std::string_view fieldName) {
  if (const Language* found = FindLanguage([&](const Language& row) { return row.*field == value; })) return *found;
  QORLogger::Error("Could not find language for {0} {1}. Returning English", fieldName, value);
  return Languages::English();
}

// Only the menu list asks this. A lookup by code or locale still returns the row on Android.
bool IsAndroidAndChineseSimplified(const Language& language) {
  return Platform::Get().Kind == PlatformKind::Android && language.LanguageCode == "zh-CN";
}

// Dictionary order rather than that of the bytes: case and the one accented initial do not count.
std::string MenuSortKey(const Language* language) {
  // "Čeština" is compared as "cestina" and so comes before "Dansk". By its bytes it would follow
  // every name that starts with an ASCII letter.
  return ToLower(ReplaceAll(language->LocalizedName, "Č", "C"));
}

}  // namespace

std::span<const Language> Languages::AllLanguages() {
  return LanguageTable;
}

std::span<const Language> Languages::AllSupportedLanguages() {
  return AllLanguages().first(std::size(LanguageTable) - 1);
}

const Language& Languages::GetLanguageFromLanguageCode(std::string_view languageCode) {
  return LanguageWith(&Language::LanguageCode, languageCode, "language code");
}

const Language& Languages::GetLanguageFromLocale(std::string_view locale) {
  const std::string code = ReplaceAll(locale, "_", "-");
  // Without a hyphen, find gives npos and substr keeps the whole text, so "de" stays "de".
  const auto withoutRegion = [](std::string_view text) { return text.substr(0, text.find('-')); };
  const Language* found = FindLanguage([&](const Language& row) { return row.LanguageCode == code; });
  // The exact pass has to come first: "pt_BR" would otherwise stop at "pt-PT", which stands higher
  // in the table. "de-AT" has no row of its own and reaches "de" only here.
  if (!found) {
    found = FindLanguage([&](const Language& row) { return withoutRegion(row.LanguageCode) == withoutRegion(code); });
  }
  return found ? *found : English();
}

std::vector<const Language*> SupportedLanguages::GetLocalizedNamesOfAllSupportedLanguages() {
  std::vector<const Language*> offered;
  for (const Language& language : Languages::AllSupportedLanguages()) {
    if (!IsAndroidAndChineseSimplified(language)) offered.push_back(&language);
  }
  std::ranges::stable_sort(offered, {}, MenuSortKey);
  return offered;
}

}  // namespace lw
