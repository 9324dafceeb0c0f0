#pragma once

#include "engine/reactive/property.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/hud/resource_hud_model.h"

namespace lw {

class IBonusTree;
class ICurrentProductionBoostProvider;
class IParticleTargetService;
class ITutorialModel;

// One counter: an icon, a name and an amount. Under it may hang a chip that shows the boost on it.
class ResourceItemView final : public View {
 public:
  void Setup(const CashViewConfig& look, const ResourceConfig& resource);

  void SetAmount(std::string text) { amount_.SetText(std::move(text)); }
  void SetBoosted(bool boosted);
  // A hidden counter keeps its place in the row.
  void SetVisibleGroup(bool visible) { Child("Group").SetActive(visible); }
  // An empty text hides the chip.
  void SetBoostText(std::string text);

  // Icon and amount jump, and shrink back. A pulse that is still playing is not restarted.
  void PlayAmountIncreasedAnimation(IDisposer& owner);

  Image& Icon = Child<Image>("Icon");
  Button& BoostButton = Child<Button>("Boost");

 private:
  Label& amount_ = Child<Label>("Amount");
  Disposable pulse_;
};

// Makes a counter show its resource, and be the place that rewards of that kind fly to.
class ResourceItemController {
 public:
  LW_INJECT(ResourceItemController(ResourceHudModel& model, IParticleTargetService& targets, ITutorialModel& tutorial,
                                   IdleCashModel& idleCash, IBonusTree& bonuses,
                                   ICurrentProductionBoostProvider& boosts, IEventBus& bus))
      : model_(model),
        targets_(targets),
        tutorial_(tutorial),
        idleCash_(idleCash),
        bonuses_(bonuses),
        boosts_(boosts),
        bus_(bus) {}

  // All that it sets up ends with the lifecycle.
  void OnSpawn(IDisposer& lifecycle, ResourceItemView& view, const ResourceConfig& resource) const;

 private:
  void FollowAmount(IDisposer& lifecycle, ResourceItemView& view, HudResourceType type) const;
  void FollowIdleCashState(IDisposer& lifecycle, ResourceItemView& view) const;
  void FollowSuperCashUnlock(IDisposer& lifecycle, ResourceItemView& view) const;
  void FollowBoosts(IDisposer& lifecycle, ResourceItemView& view, bool idle) const;

  const ResourceHudModel& model_;
  IParticleTargetService& targets_;
  const ITutorialModel& tutorial_;
  const IdleCashModel& idleCash_;
  const IBonusTree& bonuses_;
  const ICurrentProductionBoostProvider& boosts_;
  IEventBus& bus_;
};

}  // namespace lw
