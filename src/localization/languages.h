#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace lw {

struct Language {
  std::string_view NameInEnglish;
  // The language's name in itself, as menus show it.
  std::string_view LocalizedName;
  // Names its file in content/texts.
  std::string_view LanguageCode;
  // The system language that it answers to, as an English name.
  std::string_view SystemLanguage;
  // Whether the main font covers it.
  bool LatinCharactersOnly;
  // The installed font family that writes what the main font lacks of it; empty where the main font has it all.
  std::string_view ScriptFont = {};
};

// The fixed table of languages. Its rows can be compared by address.
class Languages {
 public:
  static const Language& English() { return AllLanguages().front(); }

  // All rows, and those that the language menu may offer.
  static std::span<const Language> AllLanguages();
  static std::span<const Language> AllSupportedLanguages();

  // The first row that fits exactly; English, after an error in the log, if none does.
  static const Language& GetLanguageFromLanguageCode(std::string_view languageCode);
  // The row closest to a locale such as "pt_BR" or "de-AT"; English if there is none.
  static const Language& GetLanguageFromLocale(std::string_view locale);
};

// The languages as this platform offers them: Android leaves out Simplified Chinese.
class SupportedLanguages {
 public:
  // Sorted by their own names.
  static std::vector<const Language*> GetLocalizedNamesOfAllSupportedLanguages();
};

}  // namespace lw
