#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analytics/transactions.h"
#include "domain/cash_type.h"
#include "engine/container/inject.h"
#include "items/items_interfaces.h"

namespace lw {

class Container;

// The contexts of the kinds that the game has now, one function per kind. A kind that comes later brings its own.
// Those that read fields of their kind throw std::bad_cast for an item of another kind.
namespace conversion_contexts {
// Its id, the kind of combination ("Additive"), the factor and the seconds.
std::optional<AnalyticsContext> Boost(const IConsumable& item);
// Its id and the seconds of production that it pays.
std::optional<AnalyticsContext> InstantCash(const IConsumable& item);
// The skill path that the points are for.
std::optional<AnalyticsContext> Skillpoint(const IConsumable& item);
std::optional<AnalyticsContext> NoAds(const IConsumable& item);
std::optional<AnalyticsContext> MysteryReward(const IConsumable& item);
std::optional<AnalyticsContext> WarehouseDecoration(const IConsumable& item);
}  // namespace conversion_contexts

// The strategy of one kind whose context one of the functions above makes.
template <ConsumableType Kind, std::optional<AnalyticsContext> (*Context)(const IConsumable&)>
class ContextConversionStrategy final : public Implements<IConsumableConversionStrategy> {
 public:
  ConsumableType TypeToConvert() const override { return Kind; }
  std::optional<AnalyticsContext> ConvertToContext(const IConsumable& item) const override { return Context(item); }
};

using BoostConsumableConversionStrategy = ContextConversionStrategy<ConsumableType::Boost, &conversion_contexts::Boost>;
using InstantCashConsumableConversionStrategy =
    ContextConversionStrategy<ConsumableType::InstantCash, &conversion_contexts::InstantCash>;
using SkillpointConsumableConversionStrategy =
    ContextConversionStrategy<ConsumableType::SkillPoint, &conversion_contexts::Skillpoint>;
using NoAdsConsumableConversionStrategy = ContextConversionStrategy<ConsumableType::NoAds, &conversion_contexts::NoAds>;
using MysteryRewardConsumableConversionStrategy =
    ContextConversionStrategy<ConsumableType::MysteryReward, &conversion_contexts::MysteryReward>;
using WarehouseDecorationConsumableConversionStrategy =
    ContextConversionStrategy<ConsumableType::WarehouseDecoration, &conversion_contexts::WarehouseDecoration>;

// For a kind that the analytics know by its amount alone: super cash and the doublers.
class EmptyConsumableConversionStrategy final : public Implements<IConsumableConversionStrategy> {
 public:
  LW_INJECT(EmptyConsumableConversionStrategy(ConsumableType type)) : type_(type) {}

  ConsumableType TypeToConvert() const override { return type_; }
  std::optional<AnalyticsContext> ConvertToContext(const IConsumable&) const override { return std::nullopt; }

 private:
  ConsumableType type_;
};

// Looks the strategy of an item's kind up. Two strategies for one kind fail the construction with ArgumentError.
class ConsumableConversionService final : public Implements<IConsumableConversionService> {
 public:
  LW_INJECT(ConsumableConversionService(All<IConsumableConversionStrategy> strategies));

  bool CanConvert(const IConsumable* item) const override;
  std::optional<AnalyticsContext> ConvertToMetadata(const IConsumable& item) const override;

 private:
  const IConsumableConversionStrategy* Find(ConsumableType type) const;

  std::vector<const IConsumableConversionStrategy*> strategies_;
};

// Binds the service and the strategies of the kinds that the game has.
void InstallConsumableConversion(Container& level);

// The transaction lines of items, beside those of the currencies.
class ItemTransactionLines {
 public:
  LW_INJECT(ItemTransactionLines(ITransactionDataGenerator& currencies, IConsumableConversionService& conversions))
      : currencies_(currencies), conversions_(conversions) {}

  // One item: as many as it stands for, its kind (or "PremiumCurrency" for super cash), and its context.
  TransactionData ConsumableToTransactionData(const IConsumable& item) const;
  // Equal items of one grant come as one line with the sum.
  TransactionLines ConsumablesToTransactionData(const std::vector<const IConsumable*>& items) const;
  TransactionData CreateBoostTransactionData(int id, double factor, std::int64_t seconds) const;
  TransactionData CreateInstantCashTransactionData(int id, CashType cashType, std::int64_t seconds) const;

  const ITransactionDataGenerator& Currencies() const { return currencies_; }

 private:
  const ITransactionDataGenerator& currencies_;
  const IConsumableConversionService& conversions_;
};

}  // namespace lw
