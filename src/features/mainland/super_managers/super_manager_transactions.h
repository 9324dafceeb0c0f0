#pragma once

#include "analytics/transactions.h"

namespace lw {

class ISuperManagerData;

// How the analytics see a super manager: one received, by its id, rarity and area; and that context with its level,
// for what is spent on it.
TransactionData SuperManagerTransactionData(const ISuperManagerData& data, int superManagerId);
AnalyticsContext SuperManagerContextWithLevel(const ISuperManagerData& data, int superManagerId, int level);

}  // namespace lw
