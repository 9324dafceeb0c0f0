/*
 * Pays for purchases in two stages: the amount is checked and taken, then the spend is reported.
 * The checks are the same for both number types, while the way of taking comes from the account; a
 * count balance lends one that lowers its own property.
 */
#include "currency/balance.h"

#include <cmath>

#include "engine/core/numeric.h"

namespace lw {
namespace {

// NaN has to be caught here: `amount > Value()` is false for it and would let it pass.
bool IsSpendable(double amount) {
  return std::isfinite(amount) && amount >= 0;
}

bool IsSpendable(std::int64_t amount) {
  return amount >= 0;
}

}  // namespace

template <class T>
CurrencyBalance<T>::CurrencyBalance(ReadOnlyProperty<T> value, Account account)
    : ReadOnlyProperty<T>(std::move(value)), account_(std::make_shared<const Account>(std::move(account))) {}

template <class T>
bool CurrencyBalance<T>::TrySpend(T amount, const SpendReason& reason) const {
  // Take comes last because it changes the balance: with 5 held, 6 stops at the comparison, while
  // 5 is taken and leaves 0.
  if (!IsSpendable(amount) || amount > this->Value() || !account_->Take(amount)) return false;
  if (!reason.Reported) return true;
  TransactionLines spent;
  if (amount > 0) {
    spent.push_back(account_->Line);
    spent.back().Amount = static_cast<double>(amount);
  }
  account_->Reports.OnTransactionBatch(reason.Source, spent, reason.Received, reason.Context);
  return true;
}

// The template's bodies are in this file, so a further number type needs its own line here to
// link.
template class CurrencyBalance<double>;
template class CurrencyBalance<std::int64_t>;

CountBalance::CountBalance(ReactiveProperty<std::int64_t> value, TransactionData line,
                           ITransactionHandlerService& reports)
    : CurrencyBalance(value, {.Take =
                                  [value](std::int64_t count) {
                                    value.Set(SaturatingSubtract(value.Value(), count));
                                    return true;
                                  },
                              .Line = std::move(line),
                              .Reports = reports}),
      value_(value) {}

void CountBalance::Add(std::int64_t count) const {
  Set(SaturatingAdd(value_.Value(), count));
}

void CountBalance::Subtract(std::int64_t count) const {
  Set(SaturatingSubtract(value_.Value(), count));
}

}  // namespace lw
