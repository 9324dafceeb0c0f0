#include <gtest/gtest.h>

#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "support/language_table.h"

namespace lw {
namespace {

// A lack of gems names them in the plural that the sentence asks, not in the nominative of their title.
TEST(MissingGemsTexts, ALackOfGemsNamesThemInThePluralThatTheSentenceAsks) {
  const TextIn<GemType> cases[] = {
      {"en", GemType::RegularGem, "Not enough Green Gems!"},
      {"ru", GemType::RegularGem, "Не хватает зелёных самоцветов!"},
      {"pl", GemType::FireGem, "Za mało czerwonych klejnotów!"},
      {"cs", GemType::IceGem, "Málo modrých drahokamů!"},
  };
  LanguageTable().ExpectEach(cases, [](const auto& row) { return NotEnoughGemsText(row.Value); });
}

}  // namespace
}  // namespace lw
