#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/background.h"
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
  bool HasTerm(std::string_view term) const { return english_.Find(term).has_value(); }

  const Language& CurrentLanguage() const { return *language_; }
  // The choice is kept for the next start.
  void SetCurrentLanguage(const Language& language);
  static void ForgetChosenLanguage();

 private:
  // A language's terms and texts, kept one after the other in one block with a sorted index into it: as a map of
  // strings, the English texts alone took some 0.8 MB in thousands of small blocks, for the whole run.
  class Texts {
   public:
    // A term given twice keeps the last text.
    void Add(std::string_view term, std::string_view text);
    // Once all are added.
    void Seal();
    std::optional<std::string_view> Find(std::string_view term) const;

   private:
    struct Entry {
      std::uint32_t TermAt, TermLength, TextLength;
    };
    std::string_view TermOf(const Entry& entry) const {
      return std::string_view(chars_).substr(entry.TermAt, entry.TermLength);
    }

    std::string chars_;  // each term followed by its text
    std::vector<Entry> entries_;
  };

  // The English texts being read for a store yet to be made.
  struct ReadingAhead {
    BackgroundResult<Texts> English;
  };

  static Texts LoadTexts(const Language& language);
  // Those read ahead, or else read now.
  static Texts EnglishTexts();
  void Switch(const Language& language);

  const Language* language_ = nullptr;
  Texts english_;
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
