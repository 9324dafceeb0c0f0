#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analytics/transactions.h"
#include "domain/cash_type.h"
#include "engine/container/inject.h"
#include "items/items_interfaces.h"

namespace lw {

// Describes an item for the analytics: each kind has one strategy, which makes its context (or none).
class IConsumableConversionStrategy {
 public:
  virtual ~IConsumableConversionStrategy() = default;

  virtual ConsumableType TypeToConvert() const = 0;
  virtual std::optional<AnalyticsContext> ConvertToContext(const IConsumable& item) const = 0;
};

// The strategies of the kinds that the game has. Two for one kind fail its construction.
class ConsumableConversionService {
 public:
  ConsumableConversionService();

  bool CanConvert(const IConsumable* item) const;
  // Throws ArgumentError for a kind without a strategy.
  std::optional<AnalyticsContext> ConvertToMetadata(const IConsumable& item) const;

 private:
  void Add(std::unique_ptr<IConsumableConversionStrategy> strategy);

  std::vector<std::unique_ptr<IConsumableConversionStrategy>> strategies_;
};

// The transaction lines of items, beside those of the currencies.
class ItemTransactionLines {
 public:
  LW_INJECT(ItemTransactionLines(ITransactionDataGenerator& currencies)) : currencies_(currencies) {}

  // One item: as many as it stands for, its kind (or "PremiumCurrency" for super cash), and its context.
  TransactionData ConsumableToTransactionData(const IConsumable& item) const;
  // Equal items of one grant come as one line with the sum.
  TransactionLines ConsumablesToTransactionData(const std::vector<const IConsumable*>& items) const;
  TransactionData CreateBoostTransactionData(int id, double factor, std::int64_t seconds) const;
  TransactionData CreateInstantCashTransactionData(int id, CashType cashType, std::int64_t seconds) const;

  const ITransactionDataGenerator& Currencies() const { return currencies_; }

 private:
  const ITransactionDataGenerator& currencies_;
  ConsumableConversionService conversions_;
};

}  // namespace lw
