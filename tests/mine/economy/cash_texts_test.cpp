#include <gtest/gtest.h>

#include "engine/platform/preferences_store.h"
#include "localization/localization_store.h"
#include "mine/economy/cash_model.h"
#include "support/test_support.h"

namespace lw {
namespace {

// The everyday cash and the shards are refused in sentences of their own, which need no case of the currency's name;
// another currency is named in the common sentence, built so that its name stands as its subject.
TEST(CashTexts, EachKindOfCurrencyIsRefusedInASentenceThatFitsItsName) {
  const TemporaryFolder folder;
  PreferencesStore::Get().Open(folder.File("preferences"));
  struct Case {
    const char* Code;
    CashType Cash;
    const char* Text;
  };
  const Case cases[] = {
      {"en", CashType::Regular, "Not enough cash!"},
      {"ru", CashType::Regular, "Не хватает денег!"},
      {"pl", CashType::Regular, "Masz za mało gotówki!"},
      {"en", CashType::Ice, "Not enough Ice Cash!"},
      {"pl", CashType::Ice, "Gotówka Lodu nie wystarczy!"},
      {"ro", CashType::Ancient, "Bani Străvechi nu ajung!"},
      {"fr", CashType::ImpossibleCash, "Argent de l'île insuffisant !"},
      {"ko", CashType::Dusk, "황혼 현금이 부족해요!"},
      {"en", CashType::FireShards, "Not enough shards!"},
      {"pl", CashType::RegularShards, "Masz za mało odłamków!"},
  };
  for (const Case& c : cases) {
    LocalizationStore::Get().SetCurrentLanguage(Languages::GetLanguageFromLanguageCode(c.Code));
    EXPECT_EQ(NotEnoughCashText(c.Cash), c.Text) << c.Code;
  }
  LocalizationStore::Get().SetCurrentLanguage(Languages::English());
}

}  // namespace
}  // namespace lw
