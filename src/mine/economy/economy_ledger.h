#pragma once

#include <optional>

#include "analytics/transactions.h"
#include "engine/container/inject.h"

namespace lw {

class ITransactionDataGenerator;
class ITransactionHandlerService;
struct MineSavegame;

// Reports the economy's spends and gains to analytics.
class EconomyLedger {
 public:
  // One side of a deal. An amount of 0 is left out.
  struct Amounts {
    double Cash = 0;
    double SuperCash = 0;
  };

  LW_INJECT(EconomyLedger(ITransactionHandlerService& handler, ITransactionDataGenerator& lines));

  void Report(TransactionSource source, CashType cashType, Amounts spent, Amounts received,
              const std::optional<AnalyticsContext>& context = {}) const;
  // The lines of one side, as Report writes them: for what a spend brings in (SpendReason::Received).
  TransactionLines Lines(TransactionSource source, CashType cashType, Amounts amounts) const;
  // The super cash that an upgrade's milestones paid. Only shafts have a tier.
  void ReportMilestone(double superCash, UpgradeMilestoneType type, int level, const MineSavegame& mine,
                       std::optional<int> tier = {}) const;

 private:
  ITransactionHandlerService& handler_;
  ITransactionDataGenerator& lines_;
};

}  // namespace lw
