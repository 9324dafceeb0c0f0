#include "standins/store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <fmt/core.h>

#include "engine/clock/clock.h"
#include "engine/core/process_wide.h"
#include "engine/core/random.h"
#include "engine/files/files.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/mapping.h"
#include "engine/json/read_apart.h"
#include "engine/json/read_apart_text.h"
#include "engine/platform/platform.h"
#include "engine/reactive/timers.h"
#include "engine/runtime/app_events.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "localization/script_localization.h"
#include "standins/network.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr auto LedgerFileName = "store_ledger.json";
// Closed purchases (finished or refunded) are only kept so that closing one twice is harmless.
constexpr std::size_t FinishedKept = 50;
constexpr double NetworkCheckSeconds = 0.1;
// Far more than a store holds unfinished at a time: a ledger grown past it keeps its first.
constexpr std::size_t MaxTransactionsRead = 10'000;

// The keys of the object's members that did not read.
std::vector<std::string> UnreadableMembers(const Json& object) {
  std::vector<std::string> keys;
  if (!object.IsObject()) return keys;
  for (const auto& [key, member] : object.Members()) {
    if (UnreadableReason(member)) keys.push_back(key);
  }
  return keys;
}

// The ledger as its file holds it: each entry is kept as it stands until it proves usable.
struct StoredLedger {
  std::int64_t Started = 0;
  std::string Series;
  int NextNumber = 1;
  std::vector<Json> Transactions;
  LW_FIELDS(Started, Series, NextNumber, Transactions)
};

// Whether a miss is of a value that was damaged in the text, which its kind of damage has told of.
bool IsDamage(const JsonApart& read, const std::string& reason) {
  return std::ranges::find(read.DamageByKind, reason, &std::pair<std::string, std::size_t>::first) !=
         read.DamageByKind.end();
}

// How many ledgers this run has started: two of them never share a series.
struct LedgersStarted {
  std::uint64_t Count = 0;
};

// Random, so that a new ledger never takes up the series of an old one; from the game's chance, which is seeded by
// the system unless a seeded run says otherwise. It is read from a copy, so that the game's other draws stay as they
// would be without the store.
std::string NewSeries() {
  RandomSource copy = Random::Source();
  for (std::uint64_t count = ProcessWide<LedgersStarted>().Count++; count > 0; --count) copy.Next();
  return fmt::format("{:016x}", copy.Next());
}

// "$1.99", "1,99 $": the price in the current language.
std::string FormatPrice(double dollars) {
  const auto cents = static_cast<long long>(std::llround(dollars * 100));
  const std::string hundredths = std::to_string(cents % 100);
  return ScriptLocalization::Get("StandInStorePrice", cents / 100,
                                 std::string(2 - hundredths.size(), '0') + hundredths);
}

// Asks the player whether to buy: once, by Confirm, Cancel or the back key.
class StoreSheetView final : public View {
 public:
  void Ask(const StoreProduct& product, const Callback<void(bool confirmed)>& onAnswer) {
    Child<Label>("Title").SetText(product.LocalizedTitle);
    Child<Label>("Price").SetText(product.LocalizedPriceString);
    const auto answer = [this, onAnswer](bool confirmed) {
      if (std::exchange(answered_, true)) return;
      GetNode().Destroy();
      onAnswer(confirmed);
    };
    Child<Button>("Confirm").OnClick().Subscribe(*this, [answer] { answer(true); });
    Child<Button>("Cancel").OnClick().Subscribe(*this, [answer] { answer(false); });
    AppEvents::Get().OnBackKey().Subscribe(*this, [answer] { answer(false); });
  }

 private:
  bool answered_ = false;
};

}  // namespace

StandInStore::StandInStore(const StandInStoreConfig& config, StandInNetwork& network, ILogger& logger,
                           IDisposer& disposer)
    : config_(config),
      network_(network),
      logger_(logger),
      disposer_(disposer),
      file_(LedgerFileName, "The store's ledger", logger) {
  disposer.Add(Disposable::Of(becomingReady_));
  LoadLedger();
}

std::string StandInStore::LedgerPath() {
  return Platform::Get().DataDir + '/' + LedgerFileName;
}

// A damaged ledger keeps what reads of it, and is written whole at once: a damaged entry costs itself, and so does the
// entry that a cut went into, whose state may be what the cut took (a finished purchase is not delivered again). A
// ledger of which nothing reads is set aside.
void StandInStore::LoadLedger() {
  bool mended = false;
  ApartReading<StoredLedger> reading(ShapeOf<StoredLedger>(), {.MaxEntries = MaxTransactionsRead});
  const StandInFileRead read =
      file_.ReadApartInto(ShapeOf<StoredLedger>(), reading.Filler(), [this, &reading, &mended](JsonApart& apart) {
        if (!reading.ReadAnObject()) throw JsonError("expected an object", 1);
        StoredLedger& stored = reading.Value();
        const bool damaged = apart.Damaged > 0 || !apart.Whole;
        // A damaged field is told of by its kind, and starts anew.
        std::size_t misses = 0;
        reading.TellMisses([&apart, &misses](const std::string&, const std::string& reason) {
          misses += IsDamage(apart, reason) ? 0 : 1;
        });
        if (!apart.Whole) LeaveOutCutEntry(stored.Transactions, apart.OpenPath);
        mended = TakeUsableEntries(stored.Transactions) || damaged;
        ledger_.Started = stored.Started;
        ledger_.Series = std::move(stored.Series);
        ledger_.NextNumber = stored.NextNumber;
        const bool nothingRead = ledger_.Started == 0 && ledger_.Series.empty() && ledger_.Transactions.empty();
        if (damaged && nothingRead) throw JsonError("expected a ledger of which something reads", 1);
        if (misses > 0)
          logger_.Warning("The store's ledger holds {0} fields that do not read, which start anew", misses);
        // Its counter may be what the damage took: the ledger goes on in a new series, so that no id is given twice.
        if (damaged) ledger_.Series.clear();
      });
  if (ledger_.Started == 0) ledger_.Started = Clock::UtcNow().Ticks;
  if (ledger_.Series.empty()) {
    ledger_.Series = NewSeries();
    mended = true;
  }
  const auto isDeferred = [](const StoreLedger::Entry& entry) { return entry.State == StoreLedgerState::Deferred; };
  // A ledger that cannot be read is not written over.
  if (read == StandInFileRead::Unreadable) return;
  if (!mended && std::ranges::none_of(ledger_.Transactions, isDeferred)) return;
  // What was deferred is approved at the next start.
  ChangeLedger([&isDeferred](StoreLedger& ledger) {
    for (StoreLedger::Entry& entry : ledger.Transactions) {
      if (isDeferred(entry)) entry.State = StoreLedgerState::Approved;
    }
  });
}

// The cut went into the last entry that was read, when it went into one at all.
void StandInStore::LeaveOutCutEntry(std::vector<Json>& stored, const std::vector<std::string>& openPath) {
  if (openPath.size() >= 2 && openPath[0] == "Transactions" && !stored.empty()) stored.pop_back();
}

bool StandInStore::TakeUsableEntries(const std::vector<Json>& stored) {
  ledger_.Transactions.clear();
  bool refused = false;
  for (const Json& entry : stored) {
    // Damage has been told of by its kind.
    if (UnreadableReason(entry) || !UnreadableMembers(entry).empty()) {
      refused = true;
      continue;
    }
    try {
      auto read = FromJson<StoreLedger::Entry>(entry);
      if (IsDefined(read.State)) {
        ledger_.Transactions.push_back(std::move(read));
        continue;
      }
    } catch (const std::exception&) {
    }
    logger_.Warning("The store's ledger holds an entry of an unknown state or shape, which it leaves out: {0}",
                    entry.ToString());
    refused = true;
  }
  return refused;
}

bool StandInStore::ChangeLedger(const Callback<void(StoreLedger&)>& change) {
  const auto changeAndTrim = [&change](StoreLedger& ledger) {
    change(ledger);
    const auto isClosed = [](const StoreLedger::Entry& entry) {
      return entry.State == StoreLedgerState::Finished || entry.State == StoreLedgerState::Refunded;
    };
    auto surplus = std::ranges::count_if(ledger.Transactions, isClosed) - static_cast<std::ptrdiff_t>(FinishedKept);
    std::erase_if(ledger.Transactions,
                  [&](const StoreLedger::Entry& entry) { return isClosed(entry) && surplus-- > 0; });
  };
  return file_.Change(ledger_, changeAndTrim, [](const StoreLedger& ledger) { return ToJsonText(ledger); });
}

std::optional<StoreLedger::Entry> StandInStore::Record(const std::string& storeId, StoreLedgerState state) {
  const bool noted = ChangeLedger([&storeId, state](StoreLedger& ledger) {
    const std::string id = Format("{0}-{1}-{2}", ledger.Started, ledger.Series, ledger.NextNumber++);
    ledger.Transactions.push_back({id, storeId, state});
  });
  if (!noted) return std::nullopt;
  return ledger_.Transactions.back();
}

void StandInStore::Initialize(const std::vector<std::string>&) {
  if (std::exchange(isInitialized_, true)) return;
  Every(disposer_, NetworkCheckSeconds, [this] { WatchNetwork(); });
  WatchNetwork();
}

void StandInStore::WatchNetwork() {
  const bool reachable = network_.CheckIfReachable() && Mode() != StandInStoreMode::NeverReady;
  if (!reachable) {
    becomingReady_.Clear();
    if (std::exchange(isReady_, false)) Tell({.What = StoreEvent::Kind::Unavailable});
    return;
  }
  if (isReady_ || becomingReady_.IsRunning()) return;
  becomingReady_.Add(After(disposer_, config_.ReadySeconds, [this] {
    isReady_ = true;
    Tell({.What = StoreEvent::Kind::Ready});
  }));
}

std::optional<StoreProduct> StandInStore::Product(const std::string& storeId) const {
  if (Mode() == StandInStoreMode::NotForSale) return std::nullopt;
  const auto price = std::ranges::find(config_.Prices, storeId, &StandInStoreConfig::Price::StoreId);
  if (price == config_.Prices.end()) return std::nullopt;
  return StoreProduct{.StoreId = storeId,
                      .LocalizedTitle = ScriptLocalization::Get(price->Title),
                      .LocalizedPriceString = FormatPrice(price->Dollars),
                      .LocalizedPrice = price->Dollars,
                      .IsoCurrencyCode = "USD"};
}

void StandInStore::Purchase(const std::string& storeId) {
  const std::optional<StoreProduct> product = Product(storeId);
  if (!isReady_ || !product) {
    return FailLater(storeId,
                     isReady_ ? StorePurchaseFailure::ProductUnavailable : StorePurchaseFailure::StoreUnavailable);
  }
  auto& sheet = Instantiate<StoreSheetView>("standins/store_sheet", Stage::Get().Persistent());
  sheet.GetNode().DestroyWith(disposer_);
  sheet.Ask(*product, [this, storeId](bool confirmed) {
    confirmed ? OnConfirmed(storeId) : FailLater(storeId, StorePurchaseFailure::UserCancelled);
  });
}

// A purchase that the ledger cannot note is not charged: the store is unavailable.
void StandInStore::OnConfirmed(const std::string& storeId) {
  if (Mode() == StandInStoreMode::Declines) return FailLater(storeId, StorePurchaseFailure::PaymentDeclined);
  const bool defers = Mode() == StandInStoreMode::Defers;
  const std::optional<StoreLedger::Entry> entry =
      Record(storeId, defers ? StoreLedgerState::Deferred : StoreLedgerState::Approved);
  if (!entry) return FailLater(storeId, StorePurchaseFailure::StoreUnavailable);
  if (defers) return FailLater(storeId, StorePurchaseFailure::Deferred);
  ApproveLater({entry->TransactionId, entry->StoreId});
}

void StandInStore::ApproveLater(const StoreTransaction& transaction) {
  After(disposer_, config_.AnswerSeconds,
        [this, transaction] { Tell({.What = StoreEvent::Kind::Approved, .Transaction = transaction}); });
}

void StandInStore::FailLater(const std::string& storeId, StorePurchaseFailure failure) {
  const double seconds = failure == StorePurchaseFailure::PaymentDeclined ? config_.AnswerSeconds
                         : failure == StorePurchaseFailure::UserCancelled ? config_.SheetCloseSeconds
                                                                          : 0;
  After(disposer_, seconds, [this, storeId, failure] {
    Tell({.What = StoreEvent::Kind::Failed, .Transaction = {"", storeId}, .Failure = failure});
  });
}

std::vector<StoreTransaction> StandInStore::InState(StoreLedgerState state) const {
  std::vector<StoreTransaction> found;
  for (const StoreLedger::Entry& entry : ledger_.Transactions) {
    if (entry.State == state) found.push_back({entry.TransactionId, entry.StoreId});
  }
  return found;
}

std::vector<StoreTransaction> StandInStore::UnfinishedTransactions() const {
  return InState(StoreLedgerState::Approved);
}

std::vector<StoreTransaction> StandInStore::PendingTransactions() const {
  return InState(StoreLedgerState::Deferred);
}

void StandInStore::FinishTransaction(const std::string& transactionId) {
  Close(transactionId, StoreLedgerState::Finished);
}

void StandInStore::RefundTransaction(const std::string& transactionId) {
  Close(transactionId, StoreLedgerState::Refunded);
}

// One that cannot be noted stays approved, and is delivered again.
void StandInStore::Close(const std::string& transactionId, StoreLedgerState state) {
  const auto entry = std::ranges::find(ledger_.Transactions, transactionId, &StoreLedger::Entry::TransactionId);
  if (entry == ledger_.Transactions.end() || entry->State != StoreLedgerState::Approved) return;
  const std::string storeId = entry->StoreId;
  const bool closed = ChangeLedger([&transactionId, state](StoreLedger& ledger) {
    std::ranges::find(ledger.Transactions, transactionId, &StoreLedger::Entry::TransactionId)->State = state;
  });
  if (closed && state == StoreLedgerState::Refunded) {
    logger_.Info("The store refunds {0} of {1}, which the game refused", transactionId, storeId);
  }
}

void StandInStore::ReleaseDeferredPurchases() {
  const auto isDeferred = [](const StoreLedger::Entry& entry) { return entry.State == StoreLedgerState::Deferred; };
  if (std::ranges::none_of(ledger_.Transactions, isDeferred)) return;
  const bool released = ChangeLedger([&isDeferred](StoreLedger& ledger) {
    for (StoreLedger::Entry& entry : ledger.Transactions) {
      if (isDeferred(entry)) entry.State = StoreLedgerState::Approved;
    }
  });
  if (!released) return;
  for (const StoreLedger::Entry& entry : ledger_.Transactions) {
    if (entry.State == StoreLedgerState::Approved) ApproveLater({entry.TransactionId, entry.StoreId});
  }
}

void StandInStore::PurchaseStoreId(const std::string& storeId) {
  const std::optional<StoreLedger::Entry> entry = Record(storeId, StoreLedgerState::Approved);
  if (!entry) return FailLater(storeId, StorePurchaseFailure::StoreUnavailable);
  ApproveLater({entry->TransactionId, entry->StoreId});
}

}  // namespace lw
