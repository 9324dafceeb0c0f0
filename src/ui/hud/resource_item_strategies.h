#pragma once

#include "ui/hud/resource_item.h"

namespace lw {

class IBonusTree;
class ICurrentProductionBoostProvider;
class ITutorialModel;

// Idle cash shows once the mine works by itself, in yellow while it has a bonus.
class IdleCashHudItemSubscriptionStrategy final : public Implements<IHudResourceItemSubscriptionStrategy> {
 public:
  LW_INJECT(IdleCashHudItemSubscriptionStrategy(IdleCashModel& idleCash, IBonusTree& bonuses, ITutorialModel& tutorial))
      : idleCash_(idleCash), bonuses_(bonuses), tutorial_(tutorial) {}

  void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) override;

 private:
  const IdleCashModel& idleCash_;
  const IBonusTree& bonuses_;
  const ITutorialModel& tutorial_;
};

// Super cash shows once the tutorial has unlocked it.
class SuperCashHudItemSubscriptionStrategy final : public Implements<IHudResourceItemSubscriptionStrategy> {
 public:
  LW_INJECT(SuperCashHudItemSubscriptionStrategy(ITutorialModel& tutorial)) : tutorial_(tutorial) {}

  void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) override;

 private:
  const ITutorialModel& tutorial_;
};

// A counter with the boost layout shows the factor on cash or idle cash while there is one, with the time until that
// changes. A tap on it opens the overview of the boosts.
class CashBoostController final : public Implements<IHudResourceItemSubscriptionStrategy> {
 public:
  LW_INJECT(CashBoostController(ICurrentProductionBoostProvider& boosts, IEventBus& bus))
      : boosts_(boosts), bus_(bus) {}

  void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) override;

 private:
  const ICurrentProductionBoostProvider& boosts_;
  IEventBus& bus_;
};

}  // namespace lw
