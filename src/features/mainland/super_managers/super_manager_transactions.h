#pragma once

#include "analytics/transactions.h"
#include "engine/container/inject.h"

namespace lw {

class ISuperManagerData;
class ITransactionHandlerService;

// How the analytics see a super manager: one received, by its id, rarity and area; and that context with its level,
// for what is spent on it.
TransactionData SuperManagerTransactionData(const ISuperManagerData& data, int superManagerId);
AnalyticsContext SuperManagerContextWithLevel(const ISuperManagerData& data, int superManagerId, int level);
// What a reroll gives up: the super cash that it cost, and the super manager rolled away.
TransactionLines CreateRerollSuperManagerTransactionData(const ITransactionDataGenerator& lines,
                                                         const ISuperManagerData& data, double rerollCost,
                                                         int superManagerId);

// Reports a reroll once the new super manager is known: the super cash and the one rolled away given for it.
class SuperManagerRerollReport {
 public:
  LW_INJECT(SuperManagerRerollReport(ITransactionHandlerService& reports, const ITransactionDataGenerator& lines,
                                     const ISuperManagerData& data))
      : reports_(reports), lines_(lines), data_(data) {}

  // `rerollCount` is how many rerolls this hire has taken, this one included.
  void Report(double cost, int rolledAway, int received, int rerollCount) const;

 private:
  ITransactionHandlerService& reports_;
  const ITransactionDataGenerator& lines_;
  const ISuperManagerData& data_;
};

}  // namespace lw
