#pragma once

#include "analytics/transactions.h"

namespace lw {

class ISuperManagerData;

// How the analytics see a super manager: one received, by its id, rarity and area; and that context with its level,
// for what is spent on it.
TransactionData SuperManagerTransactionData(const ISuperManagerData& data, int superManagerId);
AnalyticsContext SuperManagerContextWithLevel(const ISuperManagerData& data, int superManagerId, int level);
// What a reroll gives up: the super cash that it cost, and the super manager rolled away.
TransactionLines CreateRerollSuperManagerTransactionData(const ITransactionDataGenerator& lines,
                                                         const ISuperManagerData& data, double rerollCost,
                                                         int superManagerId);

}  // namespace lw
