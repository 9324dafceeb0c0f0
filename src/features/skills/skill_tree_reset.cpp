/*
 * Answers what a skill reset would cost and return, and carries one out. The reset panel's model
 * only forwards to the price table and the points model, while the confirmation model lists the
 * spent points, pays, refills the balances and then publishes the events. Payment is the gate: no
 * balance is touched until it has gone through.
 */
#include "features/skills/skill_tree_reset.h"

#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "features/skills/skills_events.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "mine/economy/skill_points.h"

namespace lw {

ReadOnlyProperty<bool> SkillTreeResetModel::AnySkillPointsSpentOfType(lw::SkillType type) const {
  return points_.HasAnySkillPointsSpentOfType(type);
}

ReadOnlyProperty<std::int64_t> SkillTreeResetModel::TotalSkillPointsSpentOfType(lw::SkillType type) const {
  return points_.GetSpentSkillPointsOfType(type);
}

ReadOnlyProperty<bool> SkillTreeResetModel::AnySkillPointsSpent() const {
  return points_.AnySkillPointsSpent();
}

int SkillTreeResetModel::SingleResetPrice(lw::SkillType type) const {
  // The cast needs SkillTreeResetType to number its trees as lw::SkillType does; Trees() relies on
  // the same match in the other direction.
  return prices_.CostForResetSkillType(static_cast<SkillTreeResetType>(type));
}

std::vector<lw::SkillType> SkillTreeResetConfirmModel::Trees() const {
  if (type_ == SkillTreeResetType::All) return EnumValues<lw::SkillType>();
  return {static_cast<lw::SkillType>(type_)};
}

std::int64_t SkillTreeResetConfirmModel::GetPossessedSkillPoints(lw::SkillType type) const {
  return points_.GetPossessedSkillPoints(type).Value();
}

std::int64_t SkillTreeResetConfirmModel::GetSpentSkillPoints(lw::SkillType type) const {
  // Possessed counts spent and unspent points together, so 30 possessed with a balance of 12 gives
  // 18 spent.
  return GetPossessedSkillPoints(type) - points_.GetSkillPoints(type).Value();
}

bool SkillTreeResetConfirmModel::ResetSkillTree() {
  const double price = ResetCost();
  SpendReason reason{.Source = TransactionSource::ResetSkillTree,
                     .Context = AnalyticsContextGenerator::SkillReset(static_cast<int>(type_))};
  // The lines are gathered before paying, because the refill below brings the spent count to 0. A
  // tree with nothing spent adds no line.
  for (const lw::SkillType tree : Trees()) {
    const std::int64_t spent = GetSpentSkillPoints(tree);
    if (spent > 0) reason.Received.push_back(lines_.CreateSkillTransactionData(tree, static_cast<double>(spent)));
  }
  // Too little super cash resets nothing: the player is offered more instead.
  if (!superCash_.SuperCash().TrySpend(price, reason)) {
    bus_.Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = price});
    return false;
  }
  funnel_.SuperCashSpent(price);
  // Sets rather than adds: a balance of 12 with 30 possessed becomes 30, and an untouched tree
  // keeps its value.
  for (const lw::SkillType tree : Trees()) points_.GetSkillPoints(tree).Set(GetPossessedSkillPoints(tree));
  bus_.Publish(SkillTreeResettingEvent{.ResetType = type_});
  bus_.Publish(SkillTreeResetEvent{});
  return true;
}

void SkillTreeResetConfirmModel::ConfirmationOpened() {
  funnel_.ConfirmationOpened(type_);
}

void SkillTreeResetConfirmModel::Dismiss() {
  funnel_.ConfirmationClosed();
}

}  // namespace lw
