#pragma once

#include "engine/reactive/property.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/hud/resource_hud_model.h"
#include "ui/hud/resource_hud_values.h"

namespace lw {

class IParticleTargetService;

// An icon that was hit and its amount jump, and shrink back; the pulse ends with the owner or the entry.
Disposable PlayHudHitPulse(IDisposer& owner, Node& entry, Node& icon, Node& text);

// One counter: an icon, a name and an amount. Under it may hang a chip that shows the boost on it.
class ResourceItemView final : public View, public IResourceView {
 public:
  void Setup(const CashViewConfig& look, const ResourceConfig& resource);

  void SetAmount(std::string text) { amount_.SetText(std::move(text)); }
  void SetBoosted(bool boosted) override;
  // A hidden counter keeps its place in the row.
  void SetVisibleGroup(bool visible) override { Child("Group").SetActive(visible); }
  // An empty text hides the chip.
  void SetBoostText(std::string text);
  // The arrow under the monetize button, for a tutorial that leads to the shop.
  void SetTutorialArrowActive(bool active) override { Child("TutorialArrow").SetActive(active); }

  Button& GoTo() override { return GoToButton; }
  void SetVisible(bool visible) override { SetActive(visible); }
  void SetGoToShopButtonVisible(bool visible) override { GoToButton.GetNode().SetActive(visible); }
  // A counter does not slide: a row of toasters comes in as a whole.
  void ToastIn(IDisposer&) override {}
  void ToastOut(IDisposer&, bool) override {}

  // Icon and amount jump, and shrink back. A pulse that is still playing is not restarted.
  void PlayAmountIncreasedAnimation(IDisposer& owner);

  Image& Icon = Child<Image>("Icon");
  Button& BoostButton = Child<Button>("Boost");
  // The monetize button: a way to the shop, hidden unless a strategy leads somewhere with it.
  Button& GoToButton = Child<Button>("GoTo");

 private:
  Label& amount_ = Child<Label>("Amount");
  Disposable pulse_;
};

// Adds what is special about some kinds of counter. Every strategy that the game level binds sees every new counter.
class IHudResourceItemSubscriptionStrategy {
 public:
  virtual ~IHudResourceItemSubscriptionStrategy() = default;

  virtual void SetupSubscriptions(IDisposer& itemLifecycle, ResourceItemView& view, const ResourceConfig& resource) = 0;
};

// Makes a counter show its resource, and be the place that rewards of that kind fly to.
class ResourceItemController {
 public:
  LW_INJECT(ResourceItemController(ResourceHudModel& model, const ResourceHudValues& values,
                                   IParticleTargetService& targets,
                                   All<IHudResourceItemSubscriptionStrategy> strategies, IEventBus& bus))
      : model_(model), values_(values), targets_(targets), strategies_(std::move(strategies)), bus_(bus) {}

  // All that it sets up ends with the lifecycle.
  void OnSpawn(IDisposer& lifecycle, ResourceItemView& view, const ResourceConfig& resource) const;

 private:
  void FollowAmount(IDisposer& lifecycle, ResourceItemView& view, HudResourceType type) const;

  const ResourceHudModel& model_;
  const ResourceHudValues& values_;
  IParticleTargetService& targets_;
  All<IHudResourceItemSubscriptionStrategy> strategies_;
  IEventBus& bus_;
};

}  // namespace lw
