#include "items/consumables/item_transactions.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "engine/core/errors.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/consumables.h"
#include "utility/text/format.h"

namespace lw {
namespace {

using Convert = std::optional<AnalyticsContext> (*)(const IConsumable& item);

class Strategy final : public IConsumableConversionStrategy {
 public:
  Strategy(ConsumableType type, Convert convert) : type_(type), convert_(convert) {}

  ConsumableType TypeToConvert() const override { return type_; }
  std::optional<AnalyticsContext> ConvertToContext(const IConsumable& item) const override { return convert_(item); }

 private:
  ConsumableType type_;
  Convert convert_;
};

std::optional<AnalyticsContext> NoContext(const IConsumable&) {
  return std::nullopt;
}

std::optional<AnalyticsContext> BoostContext(const IConsumable& item) {
  const auto& boost = dynamic_cast<const IBoostConsumable&>(item);
  return AnalyticsContextGenerator::Boost(item.Id(), "Additive", boost.CompleteIncomeIncreaseFactor(),
                                          boost.ActiveTimeSeconds());
}

std::optional<AnalyticsContext> InstantCashContext(const IConsumable& item) {
  return AnalyticsContextGenerator::InstantCash(
      item.Id(), dynamic_cast<const IInstantCashConsumable&>(item).ProductionTimeInSeconds());
}

std::optional<AnalyticsContext> SkillContext(const IConsumable& item) {
  return AnalyticsContextGenerator::Skill(
      static_cast<SkillType>(dynamic_cast<const SkillPointConsumable&>(item).SkillType()));
}

std::optional<AnalyticsContext> IdContext(const IConsumable& item) {
  return AnalyticsContextGenerator::GenericId(item.Id());
}

bool Matches(const TransactionData& line, const std::string& type, const std::optional<AnalyticsContext>& context) {
  if (line.Type != type) return false;
  if (!context) return true;
  return line.Context && *line.Context == *context;
}

}  // namespace

ConsumableConversionService::ConsumableConversionService() {
  Add(std::make_unique<Strategy>(ConsumableType::DoubleIdleCash, &NoContext));
  Add(std::make_unique<Strategy>(ConsumableType::DoubleCash, &NoContext));
  Add(std::make_unique<Strategy>(ConsumableType::SuperCash, &NoContext));
  Add(std::make_unique<Strategy>(ConsumableType::Boost, &BoostContext));
  Add(std::make_unique<Strategy>(ConsumableType::InstantCash, &InstantCashContext));
  Add(std::make_unique<Strategy>(ConsumableType::SkillPoint, &SkillContext));
  Add(std::make_unique<Strategy>(ConsumableType::NoAds, &IdContext));
  Add(std::make_unique<Strategy>(ConsumableType::WarehouseDecoration, &IdContext));
  Add(std::make_unique<Strategy>(ConsumableType::MysteryReward, &IdContext));
}

void ConsumableConversionService::Add(std::unique_ptr<IConsumableConversionStrategy> strategy) {
  const ConsumableType type = strategy->TypeToConvert();
  if (std::ranges::any_of(strategies_, [type](const auto& known) { return known->TypeToConvert() == type; }))
    throw ArgumentError(Format("Trying to add multiple strategies for consumable type {0}", EnumName(type)));
  strategies_.push_back(std::move(strategy));
}

bool ConsumableConversionService::CanConvert(const IConsumable* item) const {
  return item && std::ranges::any_of(
                     strategies_, [item](const auto& strategy) { return strategy->TypeToConvert() == item->Type(); });
}

std::optional<AnalyticsContext> ConsumableConversionService::ConvertToMetadata(const IConsumable& item) const {
  for (const auto& strategy : strategies_) {
    if (strategy->TypeToConvert() == item.Type()) return strategy->ConvertToContext(item);
  }
  throw ArgumentError(Format("Consumable type {0} does not have a GetMetaData strategy", EnumName(item.Type())));
}

TransactionData ItemTransactionLines::ConsumableToTransactionData(const IConsumable& item) const {
  const std::string type =
      item.Type() == ConsumableType::SuperCash ? std::string("PremiumCurrency") : EnumName(item.Type());
  return {.Amount = ConsumableTexts::GetConsumableAmount(item),
          .Type = type,
          .Context = conversions_.ConvertToMetadata(item)};
}

TransactionLines ItemTransactionLines::ConsumablesToTransactionData(
    const std::vector<const IConsumable*>& items) const {
  TransactionLines lines;
  for (const IConsumable* item : items) {
    TransactionData line = ConsumableToTransactionData(*item);
    const auto same = std::ranges::find_if(
        lines, [&](const TransactionData& known) { return Matches(known, line.Type, line.Context); });
    if (same != lines.end()) {
      same->Amount += line.Amount;
    } else {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

TransactionData ItemTransactionLines::CreateBoostTransactionData(int id, double factor, std::int64_t seconds) const {
  return {.Amount = 1, .Type = "Boosts", .Context = AnalyticsContextGenerator::Boost(id, "Additive", factor, seconds)};
}

TransactionData ItemTransactionLines::CreateInstantCashTransactionData(int id, CashType cashType,
                                                                       std::int64_t seconds) const {
  AnalyticsContext context = AnalyticsContextGenerator::InstantCash(id, seconds);
  context.Set("CashType", EnumName(cashType));
  return {.Amount = 1, .Type = "InstantCash", .Context = std::move(context)};
}

}  // namespace lw
