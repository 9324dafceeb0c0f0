/*
 * Turns consumables into transaction lines for the analytics: an amount, a type name and an
 * optional context. ItemTransactionLines asks the conversion service for the context, the service
 * picks the strategy registered for the item's kind, and the strategy either calls one of the
 * context functions here or gives no context. InstallConsumableConversion binds the service and
 * its strategies; converting a kind that has no strategy throws ArgumentError.
 */
#include "items/consumables/item_transactions.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/consumables.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Without a context the type alone decides. With one, the known line must carry an equal context
// too.
bool Matches(const TransactionData& line, const std::string& type, const std::optional<AnalyticsContext>& context) {
  if (line.Type != type) return false;
  if (!context) return true;
  return line.Context && *line.Context == *context;
}

}  // namespace

namespace conversion_contexts {

std::optional<AnalyticsContext> Boost(const IConsumable& item) {
  const auto& boost = dynamic_cast<const IBoostConsumable&>(item);
  return AnalyticsContextGenerator::Boost(item.Id(), "Additive", boost.CompleteIncomeIncreaseFactor(),
                                          boost.ActiveTimeSeconds());
}

std::optional<AnalyticsContext> InstantCash(const IConsumable& item) {
  return AnalyticsContextGenerator::InstantCash(
      item.Id(), dynamic_cast<const IInstantCashConsumable&>(item).ProductionTimeInSeconds());
}

std::optional<AnalyticsContext> Skillpoint(const IConsumable& item) {
  return AnalyticsContextGenerator::Skill(
      static_cast<SkillType>(dynamic_cast<const SkillPointConsumable&>(item).SkillType()));
}

std::optional<AnalyticsContext> NoAds(const IConsumable& item) {
  return AnalyticsContextGenerator::GenericId(dynamic_cast<const NoAdsConsumable&>(item).Id());
}

std::optional<AnalyticsContext> WarehouseDecoration(const IConsumable& item) {
  return AnalyticsContextGenerator::DecorationId(dynamic_cast<const DecorationConsumable&>(item).Id());
}

// Reads only the id from the common interface, so unlike its neighbours it needs no cast that
// could fail.
std::optional<AnalyticsContext> MysteryReward(const IConsumable& item) {
  return AnalyticsContextGenerator::GenericId(item.Id());
}

}  // namespace conversion_contexts

ConsumableConversionService::ConsumableConversionService(All<IConsumableConversionStrategy> strategies) {
  for (const IConsumableConversionStrategy* strategy : strategies) {
    // Find sees the strategies added so far, so the second one for a kind is caught here. Without
    // the check, Find would return the first and the second would never run.
    if (Find(strategy->TypeToConvert()))
      throw ArgumentError(
          Format("Trying to add multiple strategies for consumable type {0}", EnumName(strategy->TypeToConvert())));
    // Only the pointer is kept, so the strategies must live as long as the service.
    strategies_.push_back(strategy);
  }
}

// Gives null for an unregistered kind and leaves the verdict to the caller: the constructor wants
// null, CanConvert answers false, ConvertToMetadata throws.
const IConsumableConversionStrategy* ConsumableConversionService::Find(ConsumableType type) const {
  const auto found = std::ranges::find_if(
      strategies_, [type](const IConsumableConversionStrategy* strategy) { return strategy->TypeToConvert() == type; });
  return found == strategies_.end() ? nullptr : *found;
}

bool ConsumableConversionService::CanConvert(const IConsumable* item) const {
  return item && Find(item->Type());
}

// An empty result is a valid answer here: the kind is known but has no context. Only a kind
// without a strategy throws, which CanConvert can tell beforehand.
std::optional<AnalyticsContext> ConsumableConversionService::ConvertToMetadata(const IConsumable& item) const {
  if (const IConsumableConversionStrategy* strategy = Find(item.Type())) return strategy->ConvertToContext(item);
  throw ArgumentError(Format("Consumable type {0} does not have a GetMetaData strategy", EnumName(item.Type())));
}

void InstallConsumableConversion(Container& level) {
  level.BindSingle<ConsumableConversionService>();
  // One class serves these three kinds, told apart by the type passed in. A kind listed here must
  // not have another strategy below, or the service fails to construct.
  for (const ConsumableType type :
       {ConsumableType::DoubleIdleCash, ConsumableType::DoubleCash, ConsumableType::SuperCash})
    level.BindSingle<EmptyConsumableConversionStrategy>(type);
  level.BindSingle<BoostConsumableConversionStrategy>();
  level.BindSingle<InstantCashConsumableConversionStrategy>();
  level.BindSingle<SkillpointConsumableConversionStrategy>();
  level.BindSingle<WarehouseDecorationConsumableConversionStrategy>();
  level.BindSingle<NoAdsConsumableConversionStrategy>();
  level.BindSingle<MysteryRewardConsumableConversionStrategy>();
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
    // Lines keep the order in which they first appear. Two boosts with equal contexts and amounts
    // 1 and 2 become one line of 3; if their seconds differ, they stay two lines.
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

// Builds the line from bare values, with no item or strategy involved; the amount is fixed at 1.
TransactionData ItemTransactionLines::CreateBoostTransactionData(int id, double factor, std::int64_t seconds) const {
  return {.Amount = 1, .Type = "Boosts", .Context = AnalyticsContextGenerator::Boost(id, "Additive", factor, seconds)};
}

TransactionData ItemTransactionLines::CreateInstantCashTransactionData(int id, CashType cashType,
                                                                       std::int64_t seconds) const {
  AnalyticsContext context = AnalyticsContextGenerator::InstantCash(id, seconds);
  // The cash type is added only on this path; the context that the strategy makes from an item
  // does not get it here.
  context.Set("CashType", EnumName(cashType));
  return {.Amount = 1, .Type = "InstantCash", .Context = std::move(context)};
}

}  // namespace lw
