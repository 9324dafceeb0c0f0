#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_context.h"
#include "engine/json/fields.h"

namespace lw {

class Container;

// One line of an economy transaction: how much of what.
struct TransactionData {
  double Amount = 0;
  std::string Type;
  std::optional<AnalyticsContext> Context;
  LW_FIELDS(Amount, Type, Context)

  bool operator==(const TransactionData&) const = default;
};

// One side of a transaction: `{}` for nothing, `{line}` for one line.
using TransactionLines = std::vector<TransactionData>;

// Is told of every spend and gain of a currency or an item, at the moment it happens.
class ITransactionHandlerService {
 public:
  virtual ~ITransactionHandlerService() = default;

  // Reports of one source that arrive close together are merged and sent as one.
  virtual void OnTransactionBatch(TransactionSource source, const TransactionLines& spent,
                                  const TransactionLines& received,
                                  const std::optional<AnalyticsContext>& sourceContext) = 0;
  // Is sent at once, by itself.
  virtual void OnTransaction(TransactionSource source, const TransactionLines& spent, const TransactionLines& received,
                             const std::optional<AnalyticsContext>& sourceContext) = 0;
};

// Builds the lines, so that features do not assemble type names and contexts themselves.
class ITransactionDataGenerator {
 public:
  virtual ~ITransactionDataGenerator() = default;

  virtual TransactionData CreateSoftCurrencyTransactionData(double amount, CashType cashType) const = 0;
  virtual TransactionData CreateSupercashTransactionData(double amount) const = 0;
  virtual TransactionData CreatePrestigeTransactionData(CashType cashType, double amount) const = 0;
  virtual TransactionData CreateGemsTransactionData(GemType gemType, double amount) const = 0;
  virtual TransactionData CreateSkillTransactionData(SkillType skillType, double amount) const = 0;

  // The super cash that a milestone paid; the second form is for a shaft.
  virtual TransactionData CreateUpgradeMilestoneTransactionData(double amount, UpgradeMilestoneType type, int level,
                                                                int mineId, int prestigeLevel) const = 0;
  virtual TransactionData CreateUpgradeMilestoneTransactionData(double amount, UpgradeMilestoneType type, int level,
                                                                int mineId, int prestigeLevel,
                                                                int mineshaftNumber) const = 0;
};

// Binds both, on a level that has an IAnalyticsBus.
void InstallTransactions(Container& project);

}  // namespace lw
