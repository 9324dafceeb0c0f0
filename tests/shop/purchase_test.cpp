#include <algorithm>
#include <filesystem>
#include <memory>

#include "ads/ads_persistence.h"
#include "currency/super_cash.h"
#include "engine/files/files.h"
#include "framework/events/event_bus.h"
#include "savegame/model/offer_records.h"
#include "shop/granted_purchases.h"
#include "shop/purchase_processor.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "standins/store.h"
#include "support/game_test.h"
#include "support/log_lines.h"
#include "support/standin_schedule.h"
#include "utility/logging/logger.h"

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

  // As on a full disk, for these files of the data folder: a write of one cannot make its temporary file, and fails.
  void BlockWrites(const std::vector<const char*>& names, bool blocked = true) {
    for (const char* name : names) {
      const std::string temporary = dataFolder_.File(std::string(name) + ".tmp");
      blocked ? files::CreateFolder(temporary) : static_cast<void>(std::filesystem::remove(temporary));
    }
  }
  const std::vector<const char*> SavegameFiles = {"savegame.json", "savegame_bkp.json"};
};

// With 8 KB left on the disk: the small ledger is written, the savegame is not. The store is not told of a purchase
// until a save holds it: a kill meanwhile loses nothing, and the purchase is granted once at the next start.
TEST_F(PurchaseTest, APurchaseIsFinishedOnlyOnceASaveHoldsIt) {
  Play("ready\nwait 2");
  BlockWrites(SavegameFiles);
  const std::string expectFailedSave = "expect-error \"Error while writing savegame to file\"\n";
  Play(expectFailedSave + "tap IapShopButton\nwait 1\ntap \"$4.99\"\nwait 0.5\ntap Confirm\nwait 2");
  // In turn, after what the purchase brought and the shop.
  Play(
      "tap CollectButton\nwait 2\nno \"Progress Not Saved\"\nback\nwait 2\n"
      "see \"Progress Not Saved\"\nsee \"Please free some space.\"\ntap Ok\nwait 1");
  // The starter package and a daily delivery take the same road.
  Store().PurchaseStoreId("lodeworks.starter_package");
  Store().PurchaseStoreId("lodeworks.daily_super_cash");
  Play("wait 70\nno \"Progress Not Saved\"");
  const double granted = SuperCash();
  EXPECT_GE(granted, 20 + 500 + 100);
  EXPECT_EQ(Unfinished(), 3u);

  // The savegame on the disk is the one from before the purchases, as after a kill.
  Restart();
  Play(expectFailedSave + "ready\nwait 3");
  EXPECT_EQ(SuperCash(), granted);
  EXPECT_EQ(Resolve<IapSavegame>().GrantedTransactionIds.size(), 3u);
  EXPECT_EQ(Unfinished(), 3u);

  // Some room again: the next timed save holds the grants, and the store hears of them, without a second grant.
  BlockWrites(SavegameFiles, false);
  Wait(61);
  EXPECT_EQ(Unfinished(), 0u);
  EXPECT_EQ(SuperCash(), granted);
  Restart();
  Play("ready\nwait 3");
  EXPECT_EQ(SuperCash(), granted);
  EXPECT_EQ(Unfinished(), 0u);
}

// A disk too full for any of the game's own files: the game starts, plays and sells, and writes nothing, with a line
// for each kind of file rather than one per write. The store keeps its ledger elsewhere.
TEST_F(PurchaseTest, TheGameStartsAndSellsOnADiskWhereNothingCanBeWritten) {
  Play("ready\nwait 2");
  Restart();
  BlockWrites({"savegame.json", "savegame_bkp.json", "preferences.json"});
  const std::string before = Read("savegame.json");
  Play(
      "expect-error \"The preferences could not be saved\"\n"
      "expect-error \"Error while writing savegame to file\"\n"
      "ready\nwait 2\ntap IapShopButton\nwait 1\ntap \"$4.99\"\nwait 0.5\ntap Confirm\nwait 2\n"
      "tap CollectButton\nwait 2\nback\nwait 2\n"
      "see \"Progress Not Saved\"\ntap Ok\nwait 125\nno \"Progress Not Saved\"");
  EXPECT_EQ(SuperCash(), 520);
  EXPECT_EQ(Unfinished(), 1u);
  EXPECT_EQ(Read("savegame.json"), before);
}

// A store that cannot note a purchase in its ledger, as on a disk full for its files too, sells nothing: the player
// hears that the store is unavailable, and keeps the super cash as it was; once the ledger is written again, the same
// purchase goes through.
TEST_F(PurchaseTest, AStoreThatCannotNoteAPurchaseSellsNothing) {
  Play("ready\nwait 2");
  BlockWrites({"store_ledger.json"});
  Play(
      "tap IapShopButton\nwait 1\ntap \"$4.99\"\nwait 0.5\ntap Confirm\nwait 1\n"
      "see \"The store is not available right now. Please try again later.\"");
  EXPECT_EQ(SuperCash(), 20);
  EXPECT_EQ(Unfinished(), 0u);
  BlockWrites({"store_ledger.json"}, false);
  Play("wait 5\ntap \"$4.99\"\nwait 0.5\ntap Confirm\nwait 2");
  EXPECT_EQ(SuperCash(), 520);
}

// A balance stored below zero is 0 as the savegame loads, so a package brings all of its super cash.
TEST_F(PurchaseTest, ANegativeSuperCashBalanceIsRepairedBeforeAPurchase) {
  std::string savegame = Read("savegame.json");
  const std::string stored = "\"SuperCash\": 20";
  ASSERT_NE(savegame.find(stored), std::string::npos);
  savegame.replace(savegame.find(stored), stored.size(), "\"SuperCash\": -300");
  Write("savegame.json", savegame);
  Play("expect-error \"super cash was -300\"\nready\nwait 2");
  EXPECT_EQ(SuperCash(), 0);
  Store().PurchaseStoreId("lodeworks.super_cash_100");
  Wait(2);
  EXPECT_EQ(SuperCash(), 100);
}

// An approved purchase without a transaction id could never be told apart from another: it is refused, and says why.
TEST_F(PurchaseTest, AnApprovedPurchaseWithAnEmptyIdIsRefusedForThat) {
  Write("store_ledger.json", R"({"Started": 1, "Series": "s", "NextNumber": 2, "Transactions": [
      {"TransactionId": "", "StoreId": "lodeworks.super_cash_100", "State": 0}]})");
  // The process keeps one sink of a class, so this one lives as long as the test program.
  static const auto lines = [] {
    auto sink = std::make_shared<LogLines>();
    QORLogger::Factory().AddLogger(sink);
    return sink;
  }();
  lines->Lines.clear();
  Play("ready\nwait 2");
  EXPECT_EQ(SuperCash(), 20);
  EXPECT_EQ(Unfinished(), 1u);
  EXPECT_EQ(std::ranges::count_if(lines->Lines,
                                  [](const std::string& line) {
                                    return line.find("with an empty transaction id") != std::string::npos &&
                                           line.find("catalogue") == std::string::npos;
                                  }),
            1);
}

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
  // the weekend set 100, 500 and 1200, the mystery trigger offer 500, the research trigger offer 100, the two skill
  // point offers 100 and 500, the small, big and huge event offers 100, 500 and 1200 (also without an event), and the
  // island's three crates 500, 1200 and 1200 + 500.
  const double offers = 100 + 500 + 100 + 500 + 100 + 100 + 500 + 500 + 1200 + 500 + 500 + 100 + 500 + 100 + 100 + 500 +
                        100 + 500 + 1200 + 1200 + 100 + 500 + 1200 + 500 + 100 + 100 + 500 + 1200 + 100 + 500 + 500 +
                        1200 + 1700;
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

// A kill is a restart on files as they were at that moment: the savegame of the last save, the list of granted
// purchases and the ledger. Both savegame files cut ahead of the record of granted purchases lose that record, but not
// the super cash before it.
TEST_F(PurchaseTest, AKillAtAnyMomentOfAPurchaseGrantsItOnce) {
  Play("ready\nwait 2\ntap IapShopButton\nwait 1\ntap \"$4.99\"\nwait 0.5\ntap Confirm\nwait 0.1");
  EXPECT_EQ(SuperCash(), 20);
  const std::string savedBefore = Read("savegame.json");
  const std::string confirmed = Read("store_ledger.json");
  Wait(2);
  EXPECT_EQ(SuperCash(), 520);
  const std::string savedAfter = Read("savegame.json");
  const std::string cutAfter = savedAfter.substr(0, savedAfter.find("\"Iaps\""));
  ASSERT_LT(cutAfter.size(), savedAfter.size());
  const std::string noted = Read("granted_purchases.json");
  const std::string finished = Read("store_ledger.json");
  Restart();

  const std::string none;
  const struct {
    const char* Moment;
    const std::string& Savegame;
    const std::string& Backup;
    const std::string& Granted;
    const std::string& Ledger;
  } kills[] = {
      {"confirmed, or granted but not saved", savedBefore, none, none, confirmed},
      {"saved, not yet noted as granted", savedAfter, none, none, confirmed},
      {"noted as granted, not finished in the store", savedAfter, none, noted, confirmed},
      {"not finished, and both savegame files cut ahead of the purchases", cutAfter, cutAfter, noted, confirmed},
      {"finished", savedAfter, none, noted, finished},
  };
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.Moment);
    const auto put = [this](const char* file, const std::string& content) {
      content.empty() ? files::Remove(dataFolder_.File(file)) : Write(file, content);
    };
    put("savegame.json", kill.Savegame);
    put("savegame_bkp.json", kill.Backup);
    put("granted_purchases.json", kill.Granted);
    Write("store_ledger.json", kill.Ledger);
    const bool cut = &kill.Savegame == &cutAfter;
    Play(std::string(cut ? "expect-error \"Can't parse json\"\nexpect-error \"Loading Savegame failed\"\n" : "") +
         "ready\nwait 3");
    EXPECT_EQ(SuperCash(), 520);
    EXPECT_EQ(Unfinished(), 0u);
    EXPECT_EQ(Resolve<IapSavegame>().GrantedTransactionIds.size(), 1u);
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

// A product that no offer of the level sells (as an event's pack once no model takes it) is said so in the log, at
// Critical and then Error, granted nothing, refunded so that it never comes back, and the player is told.
TEST_F(PurchaseTest, APurchaseThatNoOfferTakesIsRefundedAndNeverComesBack) {
  struct NoOffers final : IIapOfferModelProvider {
    const std::vector<IIapOffer*>& IapOffers() const override { return none; }
    IIapOffer* GetIapOffer(int) const override { return nullptr; }
    std::vector<IIapOffer*> none;
  } noOffers;
  struct LevelLines final : ILogger {
    void Log(LogLevel level, const std::string& message, const std::exception*) override {
      Lines.emplace_back(level, message);
    }
    bool LogEnabled(LogLevel) const override { return true; }
    std::vector<std::pair<LogLevel, std::string>> Lines;
  } logged;
  Play("ready\nwait 2");
  IDisposer& level = GameLevel().Resolve<IDisposer>();
  PurchaseProcessor processor(noOffers, Resolve<IapSavegame>(), GameLevel().Resolve<GrantedPurchases>(), GlobalBus(),
                              logged);
  GameLevel().Resolve<IPurchaseReceiverRegistry>().SetReceiver(level, processor);
  std::vector<IapPurchaseFailed> failures;
  GlobalBus().OnEvent<IapPurchaseFailed>().Subscribe(level, [&](const IapPurchaseFailed& f) { failures.push_back(f); });
  bool bought = false;
  GlobalBus().OnEvent<IapItemBoughtEvent>().Subscribe(level, [&bought] { bought = true; });

  Store().PurchaseStoreId("lodeworks.super_cash_100");
  Play("wait 2\nsee \"This offer is no longer sold, so you were not charged.\"");
  EXPECT_EQ(logged.Lines, (std::vector<std::pair<LogLevel, std::string>>{
                              {LogLevel::Critical, "The IapOffer -3 does not exist"},
                              {LogLevel::Error, "Skipping Purchase Process - IapOffer is null"}}));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].PurchaseFailureReason, StorePurchaseFailure::OfferMissing);
  EXPECT_FALSE(failures[0].TransactionId.empty());
  EXPECT_FALSE(bought);
  EXPECT_EQ(SuperCash(), 20);
  EXPECT_EQ(Unfinished(), 0u);
  EXPECT_TRUE(Resolve<IapSavegame>().GrantedTransactionIds.empty());
  // The next level's receiver has the offer; a purchase that came back would be granted now.
  Restart();
  Play("ready\nwait 3");
  EXPECT_EQ(SuperCash(), 20);
  EXPECT_EQ(Unfinished(), 0u);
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

// The same script, seed and start give the same savegame, purchases and their transaction ids included.
TEST_F(PurchaseTest, ASeededRunGivesTheSameSavegame) {
  const PlaytestOptions start = options_;
  const auto play = [this] {
    Play("ready\nwait 2\ntap IapShopButton\nwait 1\ntap \"$0.99\"\nwait 0.5\ntap Confirm\nwait 3\nmonkey 100\nwait 3");
    Restart(0);
    return Read("savegame.json");
  };
  const std::string first = play();
  for (const auto& file : std::filesystem::directory_iterator(dataFolder_.Path())) std::filesystem::remove_all(file);
  WithoutLuckyGames(dataFolder_);
  options_ = start;
  UseSavegame("shop_two_mines.json");
  EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace lw
