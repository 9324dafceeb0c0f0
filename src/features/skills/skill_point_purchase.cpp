/*
 * Prices skill points in super cash and credits bought ones to both the tree's balance and its
 * daily reward count.
 */
#include "features/skills/skill_point_purchase.h"

#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "mine/economy/skill_points.h"

namespace lw {

ReadOnlyProperty<double> BuySkillsWithSuperCash::CashResource() const {
  return superCash_.SuperCash();
}

double BuySkillsWithSuperCash::GetCost(std::int64_t amount) const {
  return costs_.SuperCashCost() * static_cast<double>(amount);
}

// The cost is charged as given and not compared with GetCost, so the caller must pass the price of
// this amount. False means that nothing was spent or granted.
bool BuySkillsWithSuperCash::OnSkillPointReceiving(std::int64_t amount, double cost, lw::SkillType type,
                                                   bool isBuyingMissingSkillPoints) {
  if (amount <= 0) return false;
  const SpendReason reason{.Source = isBuyingMissingSkillPoints ? TransactionSource::BuyMissingSkillPoints
                                                                : TransactionSource::BuySkillPoints,
                           .Received = {lines_.CreateSkillTransactionData(type, static_cast<double>(amount))}};
  if (!superCash_.SuperCash().TrySpend(cost, reason)) return false;
  points_.GetSkillPoints(type).Add(amount);
  const ReactiveProperty<std::int64_t> rewarded = points_.GetDailyRewardSkillPoints(type);
  // Bought points are added to this count too: 4 counted and 3 bought make 7.
  rewarded.Set(rewarded.Value() + amount);
  return true;
}

}  // namespace lw
