#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/preferences_store.h"
#include "localization/localization_store.h"
#include "support/test_support.h"

namespace lw {

// A row of a table of texts: in the language of `Code`, what `Value` reads as.
template <class T>
struct TextIn {
  const char* Code;
  T Value;
  const char* Text;
};

// A table of texts, each row in a language of its own. Switching languages writes a preference, so the table keeps the
// preferences in a folder of its own; whatever language a row left, the next test starts in English.
//
//   const LanguageTable languages;
//   const TextIn<CashType> cases[] = {{"ru", CashType::Regular, "Не хватает денег!"}};
//   languages.ExpectEach(cases, [](const auto& row) { return NotEnoughCashText(row.Value); });
class LanguageTable {
 public:
  LanguageTable() { PreferencesStore::Get().Open(folder_.File("preferences")); }
  LanguageTable(const LanguageTable&) = delete;
  LanguageTable& operator=(const LanguageTable&) = delete;
  ~LanguageTable() { LocalizationStore::Get().SetCurrentLanguage(Languages::English()); }

  void Use(const char* code) const {
    LocalizationStore::Get().SetCurrentLanguage(Languages::GetLanguageFromLanguageCode(code));
  }

  // Each row names its language as `Code` and what it should read as `Text`, as `TextIn` does.
  template <class Cases, class Render>
  void ExpectEach(const Cases& cases, Render render) const {
    for (const auto& row : cases) {
      Use(row.Code);
      EXPECT_EQ(render(row), std::string(row.Text)) << row.Code;
    }
  }

 private:
  TemporaryFolder folder_;
};

}  // namespace lw
