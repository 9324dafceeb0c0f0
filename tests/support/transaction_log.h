/*
 * Lets a test read back which transactions the code under test reported. Single and batch reports
 * end in one list in call order, and nothing in an entry tells which of the two calls made it.
 */
#pragma once

#include <vector>

#include "analytics/transactions.h"
#include "engine/container/inject.h"

namespace lw {

// Takes the transaction handler's place, and keeps every report as it arrives.
struct TransactionLog final : Implements<ITransactionHandlerService> {
  struct Report {
    TransactionSource Source;
    TransactionLines Spent, Received;
    std::optional<AnalyticsContext> Context;
  };

  void OnTransactionBatch(TransactionSource source, const TransactionLines& spent, const TransactionLines& received,
                          const std::optional<AnalyticsContext>& context) override {
    Reports.push_back({source, spent, received, context});
  }
  void OnTransaction(TransactionSource source, const TransactionLines& spent, const TransactionLines& received,
                     const std::optional<AnalyticsContext>& context) override {
    // Goes through the batch call, so one call leaves exactly one entry.
    OnTransactionBatch(source, spent, received, context);
  }

  std::vector<Report> Reports;
};

}  // namespace lw
