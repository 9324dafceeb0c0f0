#include "currency/super_cash.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "standins/store.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The game from a savegame with two mines and 20 super cash, the shop's first package at 500 super cash.
class DamagedPurchaseRecord : public GameTest {
 protected:
  DamagedPurchaseRecord() {
    UseSavegame("shop_two_mines.json");
    options_.AllowErrors = true;  // the files that do not read are reported
  }

  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  size_t Unfinished() { return GameLevel().Resolve<StandInStore>().UnfinishedTransactions().size(); }
  std::string Read(const char* file) { return files::Read(dataFolder_.File(file)); }
  void Write(const char* file, const std::string& content) { files::Replace(dataFolder_.File(file), content); }
};

Json WithRecord(Json savegame, const char* record, const char* field, Json value) {
  savegame.At("Data").At(record).Set(field, std::move(value));
  return savegame;
}

}  // namespace

// A kill after the save that holds a purchase, before the store heard of it; then neither file reads whole. The store
// delivers the purchase again, and the game recognises it from what reads of either file: it is paid once.
TEST_F(DamagedPurchaseRecord, TheStoresRedeliveryPaysOnce) {
  Play("ready\nwait 2\ntap IapShopButton\nwait 1\ntap \"$4.99\"\nwait 0.5\ntap Confirm\nwait 0.1");
  const std::string approved = Read("store_ledger.json");
  Wait(2);
  ASSERT_EQ(SuperCash(), 520);
  const Json saved = Json::Parse(Read("savegame.json"));
  ASSERT_EQ(saved.At("Data").At("Iaps").At("GrantedTransactionIds").Size(), 1u);
  const std::string id = saved.At("Data").At("Iaps").At("GrantedTransactionIds").At(0).AsString();
  Restart();

  const struct {
    const char* Damage;
    Json Local;
    std::optional<Json> Backup;
    // The list of granted purchases beside the savegame, damaged; none when it is gone.
    std::optional<std::string> Granted;
  } cases[] = {
      {"the ids unreadable in the file, the backup damaged elsewhere",
       WithRecord(saved, "Iaps", "GrantedTransactionIds", 7), WithRecord(saved, "Resources", "SuperCash", "lots")},
      {"the purchases' record damaged beside its ids, no backup", WithRecord(saved, "Iaps", "BoughtOfferIds", "x"),
       std::nullopt},
      {"the ids unreadable in both files, the list beside them with a stray quote in an entry and left unclosed",
       WithRecord(saved, "Iaps", "GrantedTransactionIds", 7), WithRecord(saved, "Iaps", "GrantedTransactionIds", 7),
       "[\"" + id + "\", \"ba\"d\", 7"},
  };
  for (const auto& damaged : cases) {
    SCOPED_TRACE(damaged.Damage);
    Write("savegame.json", damaged.Local.ToString());
    damaged.Backup ? Write("savegame_bkp.json", damaged.Backup->ToString())
                   : static_cast<void>(files::Remove(dataFolder_.File("savegame_bkp.json")));
    Write("store_ledger.json", approved);
    // Without the list of granted purchases beside the savegame, what reads of the files alone must tell.
    damaged.Granted ? Write("granted_purchases.json", *damaged.Granted)
                    : static_cast<void>(files::Remove(dataFolder_.File("granted_purchases.json")));
    Play("ready\nwait 3");
    EXPECT_EQ(SuperCash(), 520);
    EXPECT_EQ(Unfinished(), 0u);
    Restart();
    Play("ready\nwait 3");
    EXPECT_EQ(SuperCash(), 520);
    Restart();
  }
}

}  // namespace lw
