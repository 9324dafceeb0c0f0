#pragma once

#include "analytics/purchase_interaction.h"
#include "domain/offer_types.h"
#include "ui/hud/resource_item.h"

namespace lw {

class IBonusTree;
class ICurrentProductionBoostProvider;
class IPremiumCurrencyProvider;
class ITutorialModel;

// Opens the shop at a category for a counter's monetize button, or another link to the shop, and starts the purchase
// funnel there.
class ResourceHudItemModel {
 public:
  LW_INJECT(ResourceHudItemModel(IPurchaseInteractionTrackingService& funnel, IEventBus& bus))
      : funnel_(funnel), bus_(bus) {}

  void OpenShop(ShopCategoryType category, InteractionAccessPoint from = InteractionAccessPoint::HudButton);

 private:
  IPurchaseInteractionTrackingService& funnel_;
  IEventBus& bus_;
};

// The open mine's cash: where it may lead to the shop, its button opens the instant cash.
class CurrentCashHudItemSubscriptionStrategy final : public Implements<IHudResourceItemSubscriptionStrategy> {
 public:
  LW_INJECT(CurrentCashHudItemSubscriptionStrategy(ResourceHudItemModel& items)) : items_(items) {}

  void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) override;

 private:
  ResourceHudItemModel& items_;
};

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

// Super cash shows once the tutorial has unlocked it, or as soon as the player owns some; where it may lead to the
// shop, its button opens the packages.
class SuperCashHudItemSubscriptionStrategy final : public Implements<IHudResourceItemSubscriptionStrategy> {
 public:
  LW_INJECT(SuperCashHudItemSubscriptionStrategy(ITutorialModel& tutorial, IPremiumCurrencyProvider& superCash,
                                                 ResourceHudItemModel& items))
      : tutorial_(tutorial), superCash_(superCash), items_(items) {}

  void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) override;

 private:
  const ITutorialModel& tutorial_;
  const IPremiumCurrencyProvider& superCash_;
  ResourceHudItemModel& items_;
};

// A gem counter's button opens the shop's gems, wherever the counter stands.
class GemHudItemSubscriptionStrategy final : public Implements<IHudResourceItemSubscriptionStrategy> {
 public:
  LW_INJECT(GemHudItemSubscriptionStrategy(ResourceHudItemModel& items)) : items_(items) {}

  void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) override;

 private:
  ResourceHudItemModel& items_;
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
