#include <gtest/gtest.h>

#include "engine/platform/preferences_store.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "localization/localization_store.h"
#include "support/test_support.h"

namespace lw {
namespace {

// A lack of gems names them in the plural that the sentence asks, not in the nominative of their title.
TEST(MissingGemsTexts, ALackOfGemsNamesThemInThePluralThatTheSentenceAsks) {
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  struct Case {
    const char* Code;
    GemType Gem;
    const char* Text;
  };
  const Case cases[] = {
      {"en", GemType::RegularGem, "Not enough Green Gems!"},
      {"ru", GemType::RegularGem, "Не хватает зелёных самоцветов!"},
      {"pl", GemType::FireGem, "Za mało czerwonych klejnotów!"},
      {"cs", GemType::IceGem, "Málo modrých drahokamů!"},
  };
  for (const Case& c : cases) {
    LocalizationStore::Get().SetCurrentLanguage(Languages::GetLanguageFromLanguageCode(c.Code));
    EXPECT_EQ(NotEnoughGemsText(c.Gem), c.Text) << c.Code;
  }
  LocalizationStore::Get().SetCurrentLanguage(Languages::English());
}

}  // namespace
}  // namespace lw
