#pragma once

#include "analytics/transactions.h"
#include "features/collection/collection_interfaces.h"

namespace lw {

// The lines of the collection's economy transactions: one chest item of a shop tile, the parts that one card got from
// an opening, and the chest that an opening used up.
TransactionData ChestTransactionData(int itemId, ChestType chestType);
TransactionData CollectibleCardTransactionData(int amount, CollectibleRarity rarity, int cardId);
TransactionData OpenChestTransactionData(ChestType chestType);

}  // namespace lw
