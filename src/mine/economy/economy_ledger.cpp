/*
 * Turns amounts of cash and super cash into transaction lines and hands them to the transaction
 * handler in batches. Both sides of a deal go through the same conversion, which callers can also
 * use alone when the spend itself is reported elsewhere.
 */
#include "mine/economy/economy_ledger.h"

#include "analytics/transactions.h"
#include "savegame/model/mine_records.h"

namespace lw {

EconomyLedger::EconomyLedger(ITransactionHandlerService& handler, ITransactionDataGenerator& lines)
    : handler_(handler), lines_(lines) {}

void EconomyLedger::Report(TransactionSource source, CashType cashType, Amounts spent, Amounts received,
                           const std::optional<AnalyticsContext>& context) const {
  handler_.OnTransactionBatch(source, Lines(source, cashType, spent), Lines(source, cashType, received), context);
}

TransactionLines EconomyLedger::Lines(TransactionSource source, CashType cashType, Amounts amounts) const {
  TransactionLines lines;
  // Only positive amounts make a line: 50 cash and 0 super cash give one line, and two zeros give
  // an empty side.
  if (amounts.Cash > 0) {
    // Prestige has its own kind of cash line; the super cash line below is the same for every
    // source.
    lines.push_back(source == TransactionSource::PrestigeMine
                        ? lines_.CreatePrestigeTransactionData(cashType, amounts.Cash)
                        : lines_.CreateSoftCurrencyTransactionData(amounts.Cash, cashType));
  }
  if (amounts.SuperCash > 0) lines.push_back(lines_.CreateSupercashTransactionData(amounts.SuperCash));
  return lines;
}

void EconomyLedger::ReportMilestone(double superCash, UpgradeMilestoneType type, int level, const MineSavegame& mine,
                                    std::optional<int> tier) const {
  // The tier is an argument of one overload only, so an upgrade without a tier is reported without
  // one instead of with a made-up number.
  const TransactionData line =
      tier ? lines_.CreateUpgradeMilestoneTransactionData(superCash, type, level, mine.MineNumber, mine.PrestigeCount,
                                                          *tier)
           : lines_.CreateUpgradeMilestoneTransactionData(superCash, type, level, mine.MineNumber, mine.PrestigeCount);
  // A milestone costs nothing, so the spent side is empty.
  handler_.OnTransactionBatch(TransactionSource::UpgradeMilestone, {}, {line}, std::nullopt);
}

}  // namespace lw
