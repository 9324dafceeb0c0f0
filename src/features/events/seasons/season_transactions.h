#pragma once

#include "analytics/transactions.h"

namespace lw {

// How the analytics see what a season sells: its premium pass, and a level skipped for super cash, by the level
// reached.
TransactionData CreateEventSeasonTransactionData(int seasonId);
TransactionData CreateSkipSeasonEventLevelTransactionData(int seasonLevel);

}  // namespace lw
