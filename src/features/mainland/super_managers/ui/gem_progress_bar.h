#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "ui/hud/resource_hud_interfaces.h"

namespace lw {

class IEventBus;

// What the next super manager's hire costs, for a bar of the HUD: 0 once there is none left to hire.
class SuperManagerPurchaseCostSource final : public Implements<IResourceHudValueSource> {
 public:
  LW_INJECT(SuperManagerPurchaseCostSource(ISuperManagerUnlockModel& unlock, IDisposer& disposer));

  bool Counts(HudResourceType type) const override { return type == HudResourceType::SuperManagerPurchaseCost; }
  ReadOnlyProperty<double> Value(HudResourceType) const override { return cost_; }

 private:
  ReadOnlyProperty<double> cost_;
};

// The gems on their way to the next hire. A full bar's button opens the super managers; a toaster has no use for it,
// and slides in only while gems fly, going again a moment after the last has landed.
class GemHudProgressBarSubscriptionStrategy final : public Implements<IHudResourceProgressSubscriptionStrategy> {
 public:
  static constexpr double K_timeAfterLastParticleHitBeforeToasterDisappears = 0.5;

  LW_INJECT(GemHudProgressBarSubscriptionStrategy(IEventBus& bus)) : bus_(bus) {}

  void SetupSubscriptions(IDisposer& lifecycle, IResourceView& view, const ResourceConfig& resource) override;

 private:
  void SetupToaster(IDisposer& lifecycle, IResourceView& view);

  IEventBus& bus_;
};

}  // namespace lw
