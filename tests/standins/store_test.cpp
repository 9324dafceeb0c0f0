#include <filesystem>
#include <memory>
#include <optional>

#include "engine/clock/clock.h"
#include "engine/core/disposable.h"
#include "engine/core/random.h"
#include "engine/files/files.h"
#include "engine/json/mapping.h"
#include "engine/platform/platform.h"
#include "standins/network.h"
#include "standins/store.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

// The stand-in store's ledger in a data folder of its own, on a clock that stands still unless the test runs it.
class StandInStoreLedger : public testing::Test {
 protected:
  StandInStoreLedger() { Platform::Get().DataDir = folder_.Path(); }
  ~StandInStoreLedger() override { Close(); }

  // A start of the game: the store reads its ledger.
  StandInStore& Open() {
    Close();
    owner_ = std::make_unique<CompositeDisposable>();
    return store_.emplace(config_, network_, log_, *owner_);
  }
  void Close() {
    if (owner_) owner_->Dispose();
    store_.reset();
  }

  std::string Buy() {
    store_->PurchaseStoreId("lodeworks.super_cash_100");
    return store_->Ledger().Transactions.back().TransactionId;
  }
  void Put(const std::string& text) { files::Replace(LedgerFile(), text); }
  std::optional<std::string> Stored() const { return files::ReadIfExists(LedgerFile()); }
  std::string LedgerFile() const { return folder_.File("store_ledger.json"); }
  // As on a full disk: the ledger's temporary file cannot be made, so no write of it succeeds.
  void BlockWrites(bool blocked) {
    const std::string temporary = LedgerFile() + ".tmp";
    blocked ? files::CreateFolder(temporary) : static_cast<void>(std::filesystem::remove(temporary));
  }

  VirtualClock& clock_ = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  TemporaryFolder folder_;
  StandInStoreConfig config_;
  StandInNetwork network_;
  LogLines log_;
  std::unique_ptr<CompositeDisposable> owner_;
  std::optional<StandInStore> store_;
};

}  // namespace

// A fixed clock, as in the playtest: a ledger that starts anew on the same tick must not hand out the ids of the one
// before, which the savegame holds as granted.
TEST_F(StandInStoreLedger, ANewLedgerOnTheSameTickGivesNewTransactionIds) {
  Open();
  const std::string first = Buy();
  const std::string second = Buy();
  EXPECT_NE(first, second);
  Close();
  files::Remove(LedgerFile());
  Open();
  EXPECT_NE(Buy(), first);
}

// The series comes from the game's chance without drawing from it, so that a seeded run names its purchases alike and
// its other draws (deals, chests, the monkey) stay as they would be; two ledgers of one run still differ.
TEST_F(StandInStoreLedger, ANewLedgerReadsItsSeriesFromTheGamesChanceWithoutDrawing) {
  Random::Seed(7);
  Open();
  const std::string first = Buy();
  EXPECT_EQ(Random::Source().Next(), RandomSource(7).Next());
  Close();
  files::Remove(LedgerFile());
  Random::Seed(7);
  Open();
  EXPECT_NE(Buy(), first);
}

// A refused purchase is closed as refunded, once and with a line; it is neither delivered again nor finished later.
TEST_F(StandInStoreLedger, ARefundClosesAnApprovedPurchaseWithOneLine) {
  Open();
  const std::string refused = Buy();
  const std::string kept = Buy();
  store_->RefundTransaction(refused);
  store_->RefundTransaction(refused);
  store_->FinishTransaction(refused);
  ASSERT_EQ(store_->UnfinishedTransactions().size(), 1u);
  EXPECT_EQ(store_->UnfinishedTransactions()[0].TransactionId, kept);
  ASSERT_EQ(log_.Lines.size(), 1u);
  EXPECT_NE(log_.Lines[0].find("refunds " + refused), std::string::npos) << log_.Lines[0];
  const StoreLedger stored = FromJson<StoreLedger>(Json::Parse(*Stored()));
  EXPECT_EQ(stored.Transactions[0].State, StoreLedgerState::Refunded);
}

TEST_F(StandInStoreLedger, EntriesOfAnUnknownStateAreLeftOutWithALineEach) {
  Put(R"({"Started": 5, "Series": "s", "NextNumber": 5, "Transactions": [
      {"TransactionId": "5-s-1", "StoreId": "a", "State": 0},
      {"TransactionId": "5-s-2", "StoreId": "b", "State": 7},
      {"TransactionId": "5-s-3", "StoreId": "c", "State": "Returned"},
      {"TransactionId": "5-s-4", "StoreId": "d", "State": 2}]})");
  const StandInStore& store = Open();
  ASSERT_EQ(store.Ledger().Transactions.size(), 2u);
  EXPECT_EQ(store.Ledger().Transactions[0].TransactionId, "5-s-1");
  EXPECT_EQ(store.Ledger().Transactions[1].TransactionId, "5-s-4");
  ASSERT_EQ(log_.Lines.size(), 2u);
  for (const std::string& line : log_.Lines) EXPECT_NE(line.find("unknown state"), std::string::npos) << line;
  EXPECT_EQ(store.UnfinishedTransactions().size(), 1u);
  // Written without them, and neither counts as damage.
  EXPECT_EQ(FromJson<StoreLedger>(Json::Parse(*Stored())).Transactions.size(), 2u);
  EXPECT_FALSE(files::Exists(LedgerFile() + ".damaged-1"));
}

// A damaged ledger keeps what reads of it, with one line for each kind of damage, and is written whole again. Each row
// says what the damage may cost: a damaged entry costs itself (a finished purchase is then not delivered again), the
// entry that a cut went into goes whole, since its state may be what was cut, and the ledger goes on in a new series,
// so that no id is given twice, whatever became of the counter.
TEST_F(StandInStoreLedger, ADamagedLedgerCostsWhatIsDamaged) {
  const std::string ledger = R"({"Started":5,"Series":"s","NextNumber":4,"Transactions":[)"
                             R"({"TransactionId":"5-s-1","StoreId":"a","State":2},)"
                             R"({"TransactionId":"5-s-2","StoreId":"b","State":0},)"
                             R"({"TransactionId":"5-s-3","StoreId":"c","State":0}]})";
  const auto replaced = [&ledger](std::string_view from, std::string_view to) {
    std::string text = ledger;
    return text.replace(text.find(from), from.size(), to);
  };
  const struct {
    const char* Damage;
    std::string Stored;
    std::vector<std::string> Unfinished;
  } cases[] = {
      {"a stray quote in an unfinished entry", replaced(R"("b")", R"("b"x")"), {"5-s-3"}},
      {"a finished entry's state damaged", replaced(R"("State":2)", R"("State":2x)"), {"5-s-2", "5-s-3"}},
      {"a bad entry", replaced(R"("State":0},)", R"("State":[},)"), {"5-s-3"}},
      // the closer of the ledger, which closes nothing, costs the entry before it
      {"the list of transactions unclosed", replaced("}]}", "}}"), {"5-s-2"}},
      {"cut at 90 %", ledger.substr(0, ledger.size() * 9 / 10), {"5-s-2"}},
      {"cut at 90 % after an entry that is no object",
       [&] {
         const std::string text = replaced(R"({"TransactionId":"5-s-1","StoreId":"a","State":2})", "x");
         return text.substr(0, text.size() * 9 / 10);
       }(),
       {"5-s-2"}},
      {"the counter damaged", replaced(R"("NextNumber":4)", R"("NextNumber":"x)"), {"5-s-2", "5-s-3"}},
      {"cut within the counter", ledger.substr(0, ledger.find("4,")), {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Damage);
    Put(each.Stored);
    log_.Lines.clear();
    Open();
    std::vector<std::string> unfinished;
    for (const StoreTransaction& transaction : store_->UnfinishedTransactions())
      unfinished.push_back(transaction.TransactionId);
    EXPECT_EQ(unfinished, each.Unfinished);
    EXPECT_FALSE(log_.Lines.empty());
    EXPECT_LE(log_.Lines.size(), 2u) << testing::PrintToString(log_.Lines);
    EXPECT_FALSE(files::Exists(LedgerFile() + ".damaged-1"));
    EXPECT_EQ(FromJson<StoreLedger>(Json::Parse(*Stored())).Transactions.size(), store_->Ledger().Transactions.size());
    EXPECT_FALSE(Buy().starts_with("5-s-"));
  }
}

// A ledger of which nothing reads as a ledger is set aside, as before, and the store starts a new one.
TEST_F(StandInStoreLedger, ALedgerThatIsNoObjectIsSetAside) {
  Put(R"(["5-s-1"])");
  Open();
  EXPECT_TRUE(store_->Ledger().Transactions.empty());
  EXPECT_TRUE(files::Exists(LedgerFile() + ".damaged-1"));
}

// On a full disk the game still starts: a ledger that has not changed is not written. What the ledger cannot note does
// not happen: a purchase fails as the store being unavailable, with nothing charged, and a finish leaves the purchase
// unfinished, to be delivered again; one line says so. Once there is room, both go through.
TEST_F(StandInStoreLedger, WhatTheLedgerCannotNoteDoesNotHappen) {
  Open();
  const std::string bought = Buy();
  Close();
  const std::optional<std::string> unchanged = Stored();
  BlockWrites(true);
  Open();
  EXPECT_EQ(Stored(), unchanged);
  EXPECT_TRUE(log_.Lines.empty());

  std::vector<StoreEvent> events;
  store_->Events().Subscribe(*owner_, [&events](const StoreEvent& event) { events.push_back(event); });
  store_->PurchaseStoreId("lodeworks.super_cash_100");
  store_->FinishTransaction(bought);
  RunSeconds(2);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].What, StoreEvent::Kind::Failed);
  EXPECT_EQ(events[0].Failure, StorePurchaseFailure::StoreUnavailable);
  EXPECT_EQ(Stored(), unchanged);
  ASSERT_EQ(log_.Lines.size(), 1u);
  EXPECT_NE(log_.Lines[0].find("could not be written"), std::string::npos);
  ASSERT_EQ(store_->UnfinishedTransactions().size(), 1u);
  EXPECT_EQ(store_->UnfinishedTransactions()[0].TransactionId, bought);

  BlockWrites(false);
  store_->FinishTransaction(bought);
  const std::string later = Buy();
  EXPECT_NE(later, bought);
  EXPECT_EQ(log_.Lines.size(), 2u);
  Open();
  ASSERT_EQ(store_->UnfinishedTransactions().size(), 1u);
  EXPECT_EQ(store_->UnfinishedTransactions()[0].TransactionId, later);
}

}  // namespace lw
