#include <algorithm>
#include <filesystem>

#include "ads/ads_persistence.h"
#include "engine/files/files.h"
#include "framework/events/event_bus.h"
#include "items/super_cash.h"
#include "savegame/model/offer_records.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "standins/store.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The game from a savegame with two mines, five shafts and 20 super cash, the shop open.
class PurchaseTest : public GameTest {
 protected:
  PurchaseTest() { UseSavegame("shop_two_mines.json"); }

  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  StandInStore& Store() { return GameLevel().Resolve<StandInStore>(); }
  std::size_t Unfinished() { return Store().UnfinishedTransactions().size(); }
  std::string Read(const char* file) { return files::Read(dataFolder_.File(file)); }
  void Write(const char* file, const std::string& content) { files::Replace(dataFolder_.File(file), content); }
};

TEST_F(PurchaseTest, EveryCatalogueProductIsGrantedOnceInANewGame) {
  UseSavegame("version_164.json");
  Play("ready\nwait 2");
  const double before = SuperCash();
  for (const IapProduct& product : GameLevel().Resolve<IIapData>().GetIapProducts()) {
    Store().PurchaseStoreId(product.StoreId);
  }
  Wait(2);
  // The packages' super cash, and that of the special offers, each of which holds one super cash item. A paid offer
  // is granted, whether or not it is on sale now.
  // The daily delivery pays its first 100 at once. The mystery calendar's paid days hold 500, 100, 500, 1200 and 1200,
  // the weekend set 100, 500 and 1200, the mystery trigger offer 500.
  const double offers = 100 + 500 + 100 + 500 + 100 + 100 + 500 + 500 + 1200 + 500 + 500 + 100 + 500 + 100 + 100 + 500 +
                        100 + 500 + 1200 + 1200 + 100 + 500 + 1200 + 500;
  EXPECT_EQ(SuperCash(), before + 100 + 500 + 1200 + offers);
  auto& doublers = Resolve<IIapSavegamePersistence>();
  EXPECT_TRUE(doublers.IsDoubleCashOfferBought().Value());
  EXPECT_TRUE(doublers.IsDoubleIdleOfferBought().Value());
  const IapSavegame& record = Resolve<IapSavegame>();
  EXPECT_EQ(record.BoughtPackagesIds, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(record.GrantedTransactionIds.size(), GameLevel().Resolve<IIapData>().GetIapProducts().size());
  EXPECT_TRUE(Resolve<INoAdsPersistence>().AreAdsDisabled().Value());
  EXPECT_EQ(Unfinished(), 0u);
  Restart();
  Play("ready\nwait 3");
  EXPECT_EQ(SuperCash(), before + 1800 + offers);
}

// It says what came, and goes by itself; the player need not tap it away.
TEST_F(PurchaseTest, TheBoughtPopupClosesItselfAfterItsTime) {
  Play(
      "ready\nwait 2\ntap IapShopButton\nwait 1\ntap \"$4.99\"\nwait 0.5\ntap Confirm\nwait 1\n"
      "see \"You bought:\"\nwait 2\nsee \"You bought:\"\nwait 3\nno \"You bought:\"");
}

// A kill is a restart on files as they were at that moment: the savegame of the last save, and the ledger.
TEST_F(PurchaseTest, AKillAtAnyMomentOfAPurchaseGrantsItOnce) {
  Play("ready\nwait 2\ntap IapShopButton\nwait 1\ntap \"$4.99\"\nwait 0.5\ntap Confirm\nwait 0.1");
  EXPECT_EQ(SuperCash(), 20);
  const std::string savedBefore = Read("savegame.json");
  const std::string confirmed = Read("store_ledger.json");
  Wait(2);
  EXPECT_EQ(SuperCash(), 520);
  const std::string savedAfter = Read("savegame.json");
  const std::string finished = Read("store_ledger.json");
  Restart();

  const struct {
    const char* Moment;
    const std::string& Savegame;
    const std::string& Ledger;
  } kills[] = {{"confirmed, or granted but not saved", savedBefore, confirmed},
               {"saved, not finished in the store", savedAfter, confirmed},
               {"finished", savedAfter, finished}};
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.Moment);
    Write("savegame.json", kill.Savegame);
    files::Remove(dataFolder_.File("savegame_bkp.json"));
    Write("store_ledger.json", kill.Ledger);
    Play("ready\nwait 3");
    EXPECT_EQ(SuperCash(), 520);
    EXPECT_EQ(Unfinished(), 0u);
    Restart();
    Play("ready\nwait 3");
    EXPECT_EQ(SuperCash(), 520);
    Restart();
  }
}

TEST_F(PurchaseTest, ADamagedLedgerIsSetAsideAndTheStoreStartsAnew) {
  Write("store_ledger.json", "{\"Transactions\": [tru");
  Play("ready\nwait 2\ntap IapShopButton\nwait 1\ntap \"$0.99\"\nwait 0.5\ntap Confirm\nwait 2");
  EXPECT_EQ(SuperCash(), 120);
  EXPECT_TRUE(files::Exists(dataFolder_.File("store_ledger.json.damaged-1")));
  EXPECT_EQ(Store().Ledger().Transactions.size(), 1u);
}

// A purchase that the game level cannot grant (here: no offer has its store id) is reported as failed and delivered
// again after the next game build.
TEST_F(PurchaseTest, WhatCannotBeGrantedStaysUnfinished) {
  Play("ready\nwait 2");
  std::vector<StorePurchaseFailure> failures;
  GlobalBus().OnEvent<IapPurchaseFailed>().Subscribe(GameLevel().Resolve<IDisposer>(), [&](const IapPurchaseFailed& f) {
    failures.push_back(f.PurchaseFailureReason);
  });
  Store().PurchaseStoreId("lodeworks.unknown");
  Wait(2);
  EXPECT_EQ(failures, std::vector{StorePurchaseFailure::Unknown});
  EXPECT_EQ(SuperCash(), 20);
  EXPECT_EQ(Unfinished(), 1u);
  EXPECT_TRUE(Resolve<IapSavegame>().GrantedTransactionIds.empty());
}

// The backend's player test names the store ids that the shop leaves out while it runs.
TEST_F(PurchaseTest, APlayerTestHidesTheOffersThatItNamesWhileItRuns) {
  std::filesystem::remove(dataFolder_.File("savegame.json"));  // a player of two mines takes part in no test
  Write("standin_backend.json", R"({"Schedule": {"ServerState": {"AbTest": {
      "AbTestName": "Lean", "AbTestGroup": "B", "AbTestType": "ShopReduction",
      "AdditionalData": "{\"OffersToHide\": [\"lodeworks.super_cash_500\"]}", "End": "2026-02-01T00:00:00Z"}}}})");
  const auto shown = [this] {
    std::vector<std::string> storeIds;
    for (const IIapOffer* offer : Resolve<IIapOfferModelProvider>().IapOffers()) {
      if (offer->Enabled().Value()) storeIds.push_back(offer->StoreId());
    }
    return storeIds;
  };
  Play("ready\nwait 3");
  const std::vector<std::string> during = shown();
  EXPECT_EQ(std::ranges::count(during, "lodeworks.super_cash_500"), 0);
  EXPECT_EQ(std::ranges::count(during, "lodeworks.super_cash_100"), 1);

  Play("away 2700000\nwait 1");
  const std::vector<std::string> after = shown();
  EXPECT_EQ(after.size(), during.size() + 1);
  EXPECT_EQ(std::ranges::count(after, "lodeworks.super_cash_500"), 1);
}

// The store knows no such product: the purchase fails at once, and nothing is left waiting.
TEST_F(PurchaseTest, AProductThatTheStoreDoesNotSellFails) {
  Play("ready\nwait 2");
  std::vector<StorePurchaseFailure> failures;
  GlobalBus().OnEvent<IapPurchaseFailed>().Subscribe(GameLevel().Resolve<IDisposer>(), [&](const IapPurchaseFailed& f) {
    failures.push_back(f.PurchaseFailureReason);
  });
  Store().SetMode(StandInStoreMode::NotForSale);
  Resolve<IIapService>().PurchaseProduct(*Resolve<IIapOfferModelProvider>().GetIapOffer(3));
  Play("wait 1\nno LoadingForeground\nno StoreSheet");
  EXPECT_EQ(failures, std::vector{StorePurchaseFailure::ProductUnavailable});
  Store().SetMode(StandInStoreMode::Working);
}

}  // namespace
}  // namespace lw
