#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/json/fields.h"
#include "engine/reactive/subject.h"
#include "shop/store.h"
#include "standins/standin_file.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class ILogger;
class Json;
class StandInNetwork;

// content/config/stand_in_store.json: the price in dollars of each store id. An id without one is not for sale.
struct StandInStoreConfig {
  struct Price {
    std::string StoreId;
    std::string Title;  // a term
    double Dollars = 0;
    LW_FIELDS(StoreId, Title, Dollars)
  };

  double ReadySeconds = 1;
  double AnswerSeconds = 1;
  // The sheet takes this long to go away when it is cancelled.
  double SheetCloseSeconds = 0.3;
  std::vector<Price> Prices;
  LW_FIELDS(ReadySeconds, AnswerSeconds, SheetCloseSeconds, Prices)
};

LW_ENUM(StandInStoreMode, Working, Declines, Defers, NeverReady, NotForSale);
LW_ENUM(StoreLedgerState, Approved = 0, Deferred = 1, Finished = 2, Refunded = 3);

// The stand-in store's memory of its purchases, the file store_ledger.json in the data folder.
struct StoreLedger {
  struct Entry {
    std::string TransactionId;
    std::string StoreId;
    StoreLedgerState State = StoreLedgerState::Approved;
    LW_FIELDS(TransactionId, StoreId, State)
  };

  // Tell apart the transaction ids of two ledgers, as after a damaged one: the time alone repeats when both start on
  // the same tick of a fixed clock, the random series does not. The series is drawn from the game's chance, so that a
  // seeded run names its purchases alike.
  std::int64_t Started = 0;
  std::string Series;
  int NextNumber = 1;
  std::vector<Entry> Transactions;
  LW_FIELDS(Started, Series, NextNumber, Transactions)
};

// A store inside the game. Its sheet, shown above everything else, asks the player to confirm a purchase. A confirmed
// purchase is in its ledger before the click returns, and is approved a second later; it is delivered until the game
// finishes it, also in later runs. The store is ready a second after it has been reachable, and not while the network
// is cut. The ledger is written whenever it changes, and a change stands only once written: while it cannot be (a full
// disk), a purchase fails as the store being unavailable, with nothing charged, and a finish leaves the purchase
// unfinished, to be delivered and finished again.
class StandInStore final : public Implements<IStore> {
 public:
  LW_INJECT(StandInStore(const StandInStoreConfig& config, StandInNetwork& network, ILogger& logger,
                         IDisposer& disposer));

  // How it answers from now on, also in later runs: the preference "StandIn.Store".
  StandInStoreMode Mode() const { return ParseEnum<StandInStoreMode>(mode_.Get()).value_or(StandInStoreMode::Working); }
  void SetMode(StandInStoreMode mode) { mode_.Set(EnumName(mode)); }

  Observable<StoreEvent> Events() const override { return events_; }
  void Initialize(const std::vector<std::string>& storeIds) override;
  bool IsReady() const override { return isReady_; }
  std::optional<StoreProduct> Product(const std::string& storeId) const override;
  void Purchase(const std::string& storeId) override;
  std::vector<StoreTransaction> UnfinishedTransactions() const override;
  std::vector<StoreTransaction> PendingTransactions() const override;
  void FinishTransaction(const std::string& transactionId) override;
  void RefundTransaction(const std::string& transactionId) override;

  // For the developer tools: approves the deferred purchases; buys a product without the sheet, priced or not.
  void ReleaseDeferredPurchases();
  void PurchaseStoreId(const std::string& storeId);

  const StoreLedger& Ledger() const { return ledger_; }
  static std::string LedgerPath();

 private:
  void LoadLedger();
  // Takes into the ledger the stored entries that it can use, and leaves out the others, with a line each unless
  // damage was told of them. Tells whether there were any.
  bool TakeUsableEntries(const std::vector<Json>& stored);
  // Leaves out the entry that a cut of the ledger's text went into, which lacks what came after the cut.
  static void LeaveOutCutEntry(std::vector<Json>& stored, const std::vector<std::string>& openPath);
  // Makes the change and writes the ledger; false, and the ledger as before, when it could not be written.
  bool ChangeLedger(const Callback<void(StoreLedger&)>& change);
  std::vector<StoreTransaction> InState(StoreLedgerState state) const;
  // Closes an approved purchase as finished or refunded.
  void Close(const std::string& transactionId, StoreLedgerState state);
  // The purchase as noted in the ledger; none when it could not be.
  std::optional<StoreLedger::Entry> Record(const std::string& storeId, StoreLedgerState state);
  void WatchNetwork();
  void OnConfirmed(const std::string& storeId);
  void ApproveLater(const StoreTransaction& transaction);
  void FailLater(const std::string& storeId, StorePurchaseFailure failure);
  void Tell(StoreEvent event) { events_.OnNext(std::move(event)); }

  const StandInStoreConfig& config_;
  StandInNetwork& network_;
  ILogger& logger_;
  IDisposer& disposer_;
  Subject<StoreEvent> events_;
  SerialDisposable becomingReady_;
  Preference<std::string> mode_{"StandIn.Store"};
  StandInFile file_;
  StoreLedger ledger_;
  bool isInitialized_ = false;
  bool isReady_ = false;
};

}  // namespace lw
