#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/views/view_pool.h"
#include "ui/hud/resource_hud_model.h"
#include "ui/hud/resource_hud_values.h"
#include "ui/widgets/progress_bar.h"

namespace lw {

class IParticleTargetService;

// A bar below the strip that fills as its resource comes up to a second amount: the gems saved towards the next hire,
// say. Its button at the end can be pressed once the bar is full.
class ResourceProgressView final : public View, public IResourceView, public IPooledView {
 public:
  void Setup(const CashViewConfig& currency, const CashViewConfig& comparison);

  // The comparison's icon, which a bar without a goal does without.
  void ShowComparison(bool shown) { ComparisonIcon.GetNode().SetActive(shown); }
  void SetProgressText(std::string text) { progressText_.SetText(std::move(text)); }
  // From 0 to 1. At 1 and above the bar is full: it shines, and its button can be pressed.
  void SetProgress(double progress);
  double Progress() const { return track_.Progress(); }
  std::string_view ProgressText() const { return progressText_.Text(); }

  Image& CurrencyIcon = Child<Image>("CurrencyIcon");
  Image& ComparisonIcon = Child<Image>("ComparisonIcon");
  Button& GoToButton = Child<Button>("GoTo");

  Button& GoTo() override { return GoToButton; }
  void SetVisible(bool visible) override { SetActive(visible); }
  void SetGoToShopButtonVisible(bool visible) override { GoToButton.SetInteractable(visible); }
  void SetTutorialArrowActive(bool active) override { Child("TutorialArrow").SetActive(active); }
  void SetVisibleGroup(bool visible) override { SetVisible(visible); }
  void SetBoosted(bool boosted) override;
  void ToastIn(IDisposer& owner) override;
  void ToastOut(IDisposer& owner, bool immediately) override;

  // The icon that was hit and the text jump, and shrink back. A pulse that is still playing is not restarted.
  void PlayHitAnimation(IDisposer& owner, Image& icon);

  // A bar taken from the pool stands where it is seen, whatever its last toast left.
  void ResetView() override;

 private:
  void SetToasterShown(bool shown);

  ProgressBar& track_ = Child<ProgressBar>("Track");
  Label& progressText_ = Child<Label>("Progress");
  Node& toaster_ = Child("Toaster");
  Disposable pulse_;
};

// Makes a progress bar follow its two amounts, each held back while its own rewards fly, and be the place that those
// rewards fly to.
class ResourceProgressController {
 public:
  LW_INJECT(ResourceProgressController(ResourceHudModel& model, const ResourceHudValues& values,
                                       IParticleTargetService& targets,
                                       All<IHudResourceProgressSubscriptionStrategy> strategies, IEventBus& bus))
      : model_(model), values_(values), targets_(targets), strategies_(std::move(strategies)), bus_(bus) {}

  // All that it sets up ends with the lifecycle.
  void OnSpawn(IDisposer& lifecycle, ResourceProgressView& view, const ResourceConfig& resource) const;

  // What the bar shows of an amount and its goal. Without a goal the amount stands alone, and the bar is full.
  static void UpdateDisplayedProgress(ResourceProgressView& view, double amount, double comparison,
                                      HudResourceType displayedType);

 private:
  void PulseOnHit(IDisposer& lifecycle, ResourceProgressView& view, Image& icon) const;

  const ResourceHudModel& model_;
  const ResourceHudValues& values_;
  IParticleTargetService& targets_;
  All<IHudResourceProgressSubscriptionStrategy> strategies_;
  IEventBus& bus_;
};

}  // namespace lw
