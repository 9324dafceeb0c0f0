#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/container/inject.h"
#include "engine/core/background.h"
#include "engine/core/text_table.h"
#include "localization/languages.h"

namespace lw {

class IPlayerPrefs;

// The texts of the current language, from content/texts/<code>.json. What a language lacks is said in English.
class LocalizationStore {
 public:
  static LocalizationStore& Get();

  // Starts in the language that was last set, or else in the system's.
  LocalizationStore();

  // Begins reading the English texts, which every language falls back on, on a thread of their own for the store that
  // is made later: they are the longest. Nothing once the store is made.
  static void ReadEnglishAhead();

  // A term without even an English text is logged as an error, and reads as the empty text.
  std::string Text(std::string_view term) const;
  bool HasTerm(std::string_view term) const { return English().Contains(term); }
  // The term's form for that number where the current language gives one (number_forms.h), and its text otherwise.
  // A form is taken from the language's own texts only: English's would be English in another language.
  std::string CountedText(std::string_view term, std::int64_t count) const;

  const Language& CurrentLanguage() const { return *language_; }
  // The choice is kept for the next start.
  void SetCurrentLanguage(const Language& language);
  static void ForgetChosenLanguage();

  // The term's text in that language, or in English where it has none, read afresh: for what is said before the game
  // has set up its store.
  static std::string TextIn(const Language& language, std::string_view term);

 private:
  // As a map of strings, the English texts alone took some 0.8 MB in thousands of small blocks.
  using Texts = TextTable;

  // The English texts being read for a store yet to be made.
  struct ReadingAhead {
    BackgroundResult<Texts> English;
  };

  static Texts LoadTexts(const Language& language);
  // Those read ahead, or else read now.
  static Texts EnglishTexts();
  // Taken when a text is first asked for, since what asks only for the language comes first, while they are read.
  const Texts& English() const;
  void Switch(const Language& language);

  const Language* language_ = nullptr;
  mutable std::optional<Texts> english_;
  Texts translated_;
};

class FontAssetLocalizeService {
 public:
  // Has every label take the current language's fonts, and its term anew.
  static void LoadFontAssets();
};

// Puts the store into use at start. On iOS the language follows the device until the player picks one.
class InitialLanguageService final : public Implements<IInitializable> {
 public:
  LW_INJECT(InitialLanguageService(IPlayerPrefs& playerPrefs)) : playerPrefs_(playerPrefs) {}

  void Initialize() override;

 private:
  IPlayerPrefs& playerPrefs_;
};

}  // namespace lw
