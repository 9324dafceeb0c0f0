/*
 * Builds the transaction records for chests and card parts, each an amount, a type and a context
 * of text pairs. Enum values go in by member name, so renaming a member changes what is reported.
 */
#include "features/collection/collection_analytics.h"

#include "analytics/analytics_context.h"
#include "items/items_interfaces.h"

namespace lw {

namespace {

std::string Key(AnalyticsContextKeys key) {
  return EnumName(key);
}

}  // namespace

TransactionData ChestTransactionData(int itemId, ChestType chestType) {
  return {.Amount = 1,
          .Type = EnumName(ConsumableType::Chest),
          .Context = AnalyticsContext{{Key(AnalyticsContextKeys::ChestId), std::to_string(itemId)},
                                      {Key(AnalyticsContextKeys::ChestType), EnumName(chestType)}}};
}

TransactionData CollectibleCardTransactionData(int amount, CollectibleRarity rarity, int cardId) {
  // The cast is required: Amount takes a double here, and brace initialisation rejects an implicit
  // conversion from a non-constant int.
  return {.Amount = static_cast<double>(amount),
          .Type = EnumName(AnalyticsContextTypes::CollectibleCard),
          .Context = AnalyticsContext{{Key(AnalyticsContextKeys::CardRarity), EnumName(rarity)},
                                      {Key(AnalyticsContextKeys::CardId), std::to_string(cardId)}}};
}

TransactionData OpenChestTransactionData(ChestType chestType) {
  return {.Amount = 1,
          .Type = EnumName(ConsumableType::Chest),
          .Context = AnalyticsContext{{Key(AnalyticsContextKeys::ChestType), EnumName(chestType)}}};
}

}  // namespace lw
