#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "analytics/transactions.h"
#include "engine/core/callback.h"
#include "engine/reactive/property.h"

namespace lw {

class ITransactionHandlerService;

// What a spend paid for, as the transaction that reports it names it: its source and the source's context. When the
// same deal brought something in, `Received` lists it, so that one transaction covers both sides.
//   balance.TrySpend(price, {TransactionSource::RemoveBarrier, AnalyticsContextGenerator::RemoveBarrier(...)});
// A spend that the economy's reports leave out on purpose (the impossible island's purchase), or whose deal its caller
// reports itself once all of it is known (a super manager's reroll, which learns what it bought only after paying), is
// `Reported = false`; its source still says what it paid for.
struct SpendReason {
  TransactionSource Source;
  std::optional<AnalyticsContext> Context = {};
  TransactionLines Received = {};
  bool Reported = true;
};

// The balance of one currency (a mine's cash, super cash, gems, skill points, ...) as its model hands it out: a handle
// that reads and watches like any property, and the one checked spend through which every purchase pays. Raising,
// setting or lowering it otherwise is up to the model's own operations, beside it. Copies are the same balance.
template <class T>
class CurrencyBalance : public ReadOnlyProperty<T> {
 public:
  // What the model lends its balance: how it takes an amount that has passed the checks (and whether it did), and the
  // line that names this currency in a transaction, whose amount the spend fills in.
  struct Account {
    Callback<bool(T)> Take;
    TransactionData Line;
    ITransactionHandlerService& Reports;
  };

  // `value` is the property that the model changes.
  CurrencyBalance(ReadOnlyProperty<T> value, Account account);

  // Takes `amount` and reports the spend, as one transaction of `reason`, before it returns true. Refuses, changing
  // and reporting nothing, an amount that is negative, not a finite number or more than the balance: so a purchase
  // that pays through TrySpend never leaves a balance below 0. A spend of 0 is reported with nothing spent.
  bool TrySpend(T amount, const SpendReason& reason) const;

 private:
  std::shared_ptr<const Account> account_;
};

extern template class CurrencyBalance<double>;
extern template class CurrencyBalance<std::int64_t>;

// A balance of whole things, such as skill points, kept in a property that its model stores. Sums saturate.
class CountBalance final : public CurrencyBalance<std::int64_t> {
 public:
  CountBalance(ReactiveProperty<std::int64_t> value, TransactionData line, ITransactionHandlerService& reports);

  void Set(std::int64_t count) const { value_.Set(count); }
  void Add(std::int64_t count) const;
  void Subtract(std::int64_t count) const;

 private:
  ReactiveProperty<std::int64_t> value_;
};

}  // namespace lw
