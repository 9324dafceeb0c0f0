/*
 * Builds the analytics lines for super managers and sends a finished reroll as one batch. Both
 * sides of the deal use the same line for a super manager, so the one given and the one received
 * are described alike. Everything is looked up in the tables by id, so no model has to exist any
 * more when the report is made.
 */
#include "features/mainland/super_managers/super_manager_transactions.h"

#include "analytics/transaction_handler.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"

namespace lw {

namespace {

AnalyticsContext ContextOf(const ISuperManagerData& data, int superManagerId) {
  return AnalyticsContextGenerator::SuperManager(superManagerId, EnumName(data.GetRarity(superManagerId)),
                                                 EnumName(data.GetArea(superManagerId)));
}

// The name of the item kind, as the line of a super manager's item reads.
constexpr const char* SuperManagerLineType = "SuperManager";

}  // namespace

// The amount is 1 because each super manager is a single item, told apart by its context.
TransactionData SuperManagerTransactionData(const ISuperManagerData& data, int superManagerId) {
  return {.Amount = 1, .Type = SuperManagerLineType, .Context = ContextOf(data, superManagerId)};
}

AnalyticsContext SuperManagerContextWithLevel(const ISuperManagerData& data, int superManagerId, int level) {
  return AnalyticsContextGenerator::SuperManagerWithLevel(superManagerId, EnumName(data.GetRarity(superManagerId)),
                                                          EnumName(data.GetArea(superManagerId)), level);
}

TransactionLines CreateRerollSuperManagerTransactionData(const ITransactionDataGenerator& lines,
                                                         const ISuperManagerData& data, double rerollCost,
                                                         int superManagerId) {
  return {lines.CreateSupercashTransactionData(rerollCost), SuperManagerTransactionData(data, superManagerId)};
}

// Three parts go out together: what was given, what was received, and the reroll count as context.
// The payment itself is marked as unreported by the caller, so the super cash appears in this
// batch.
void SuperManagerRerollReport::Report(double cost, int rolledAway, int received, int rerollCount) const {
  reports_.OnTransactionBatch(
      TransactionSource::RerollSuperManager, CreateRerollSuperManagerTransactionData(lines_, data_, cost, rolledAway),
      {SuperManagerTransactionData(data_, received)}, AnalyticsContextGenerator::RerollSuperManager(rerollCount));
}

}  // namespace lw
