#pragma once

#include <map>

#include "analytics/analytics_bus.h"
#include "analytics/transactions.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"

namespace lw {

class IDispatcher;

struct EconomyTransactionPayload {
  static constexpr auto EventName = DataPlatformEventName::EconomyTransaction;

  TransactionLines Received;
  TransactionLines Spent;
  std::string Source;
  std::optional<AnalyticsContext> SourceContext;
  LW_FIELDS(Received, Spent, Source, SourceContext)
};

// A batch is sent at the next update. Milestone rewards come in long runs, so theirs is sent only every five minutes.
// Whatever is pending is sent on pause, on quit and when the level ends.
class TransactionHandlerService final : public Implements<ITransactionHandlerService> {
 public:
  static constexpr double SecondsBetweenMilestoneUpgradeEvents = 300;

  LW_INJECT(TransactionHandlerService(IAnalyticsBus& analytics, IDispatcher& dispatcher, IDisposer& disposer));

  void OnTransactionBatch(TransactionSource source, const TransactionLines& spent, const TransactionLines& received,
                          const std::optional<AnalyticsContext>& sourceContext) override;
  void OnTransaction(TransactionSource source, const TransactionLines& spent, const TransactionLines& received,
                     const std::optional<AnalyticsContext>& sourceContext) override;

 private:
  void PublishPending(bool (*isDue)(TransactionSource));

  IAnalyticsBus& analytics_;
  std::map<TransactionSource, EconomyTransactionPayload> pending_;
};

}  // namespace lw
