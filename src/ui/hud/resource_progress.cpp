/*
 * Fills a bar from two amounts, a resource and the goal it is measured against, and makes its
 * icons the targets of flying rewards. On spawn the controller resets the view, registers the
 * icons, lets the strategies subscribe, and then starts a buffered follower for each amount. Both
 * followers write into a shared pair of numbers and redraw through UpdateDisplayedProgress, which
 * sets text, bar and button together.
 */
#include "ui/hud/resource_progress.h"

#include "ui/hud/resource_item.h"

#include "engine/tween/node_tweens.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "ui/feedback/buffered_counter.h"
#include "ui/feedback/particle_targets.h"
#include "utility/collections/comparers.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

std::string ProgressAmount(HudResourceType type, double amount) {
  return type == HudResourceType::SuperCash ? NumberFormatter::MinifySuperCash(amount, false)
                                            : NumberFormatter::MinifyFormat(amount);
}

}  // namespace

// Clears what a pooled view may carry over from its last use. The button starts off, and
// SetProgress turns it on once the bar is full.
void ResourceProgressView::Setup(const CashViewConfig& currency, const CashViewConfig& comparison) {
  GetNode().SetName(EnumName(currency.Currencies));
  CurrencyIcon.SetSprite(currency.HudIcon);
  ComparisonIcon.SetSprite(comparison.HudIcon);
  SetBoosted(false);
  SetTutorialArrowActive(false);
  GoToButton.SetInteractable(false);
}

void ResourceProgressView::SetProgress(double progress) {
  track_.SetProgress(progress);
  const bool full = progress >= 1;
  Child("Shine").SetActive(full);
  GoToButton.SetInteractable(full);
}

void ResourceProgressView::SetBoosted(bool boosted) {
  progressText_.SetColor(boosted ? VTLColor::Yellow : VTLColor::White);
}

void ResourceProgressView::ToastIn(IDisposer& owner) {
  SetToasterShown(true);
  TweenMove(owner, toaster_, Child("In").Position(), Data().Float("toaster-seconds"))
      .SetEase(Ease::OutBack)
      .CompleteOnDispose();
}

void ResourceProgressView::ToastOut(IDisposer& owner, bool immediately) {
  const Vec2 out = Child("Out").Position();
  if (immediately) {
    toaster_.SetPosition(out);
    return SetToasterShown(false);
  }
  // The toaster stays visible on its way out and is hidden when the move completes; the immediate
  // case has no tween to wait for and hides it directly.
  TweenMove(owner, toaster_, out, Data().Float("toaster-seconds"))
      .SetEase(Ease::InQuad)
      .CompleteOnDispose()
      .OnComplete([this] { SetToasterShown(false); });
}

void ResourceProgressView::ResetView() {
  toaster_.SetPosition(Child("In").Position());
  SetToasterShown(true);
}

// The toaster is lit above the panels, and so above the strip too: out of its place it is see-through, and lets taps
// pass to the counters. It stays active, so that the gems that it waits for find its icon.
void ResourceProgressView::SetToasterShown(bool shown) {
  toaster_.SetAlpha(shown ? 1 : 0);
  toaster_.SetIgnoresPointer(!shown);
}

void ResourceProgressView::PlayHitAnimation(IDisposer& owner, Image& icon) {
  // Both icons share this one pulse, so a hit on one is dropped while the pulse of the other still
  // plays.
  if (pulse_.IsDisposed()) pulse_ = PlayHudHitPulse(owner, GetNode(), icon.GetNode(), progressText_.GetNode());
}

void ResourceProgressController::OnSpawn(IDisposer& lifecycle, ResourceProgressView& view,
                                         const ResourceConfig& resource) const {
  const CashViewConfig& currency = model_.RetrieveCashConfig(resource.Resource);
  const CashViewConfig& comparison = model_.RetrieveComparisonConfig(resource.ComparisonResource);
  view.Setup(currency, comparison);
  FollowVisibility(lifecycle, view, values_.Visibility(currency.Currencies));
  targets_.RegisterTarget(resource.Resource, view.CurrencyIcon).AddTo(lifecycle);
  targets_.RegisterTarget(resource.ComparisonResource, view.ComparisonIcon).AddTo(lifecycle);
  PulseOnHit(lifecycle, view, view.CurrencyIcon);
  PulseOnHit(lifecycle, view, view.ComparisonIcon);
  // Strategies come after Setup, which would otherwise undo a boost colour or tutorial arrow that
  // they set.
  for (auto* strategy : strategies_) strategy->SetupSubscriptions(lifecycle, view, resource);

  // Each side holds back only its own amount while its rewards fly, and shows the other as it stands.
  const ReadOnlyProperty<double> amount = values_.Announced(lifecycle, resource.Resource);
  const ReadOnlyProperty<double> goal = values_.Announced(lifecycle, resource.ComparisonResource);
  // The callbacks can run after this method has returned, so the two numbers live on the heap and
  // are shared by both. They start from the current values, so that the first redraw by one side
  // already has the other.
  auto shownAmount = std::make_shared<double>(amount.Value());
  auto shownGoal = std::make_shared<double>(goal.Value());
  const HudResourceType type = resource.Resource;
  const auto show = [&view, shownAmount, shownGoal, type] {
    UpdateDisplayedProgress(view, *shownAmount, *shownGoal, type);
  };
  // The number is stored before the redraw reads it.
  Make<BufferedResourceViewController>(
      lifecycle, [show, shownAmount](double buffered) { *shownAmount = buffered, show(); }, amount,
      view.CurrencyIcon.GetNode(), bus_);
  Make<BufferedResourceViewController>(
      lifecycle, [show, shownGoal](double buffered) { *shownGoal = buffered, show(); }, goal,
      view.ComparisonIcon.GetNode(), bus_);
}

void ResourceProgressController::UpdateDisplayedProgress(ResourceProgressView& view, double amount, double comparison,
                                                         HudResourceType displayedType) {
  // A goal of about 0 counts as no goal, which also keeps the division below from dividing by
  // zero. Otherwise 30 of 120 gives 0.25, and 150 of 120 gives 1.25, which SetProgress treats as
  // full.
  const bool hasGoal = !DoubleComparer::AlmostEqual(comparison, 0);
  view.ShowComparison(hasGoal);
  if (!hasGoal) {
    view.SetProgressText(ProgressAmount(displayedType, amount));
    return view.SetProgress(1);
  }
  // The goal is formatted by the displayed resource's type too, so both numbers follow one
  // notation.
  view.SetProgressText(ProgressAmount(displayedType, amount) + "/" + ProgressAmount(displayedType, comparison));
  view.SetProgress(amount / comparison);
}

void ResourceProgressController::PulseOnHit(IDisposer& lifecycle, ResourceProgressView& view, Image& icon) const {
  Node& target = icon.GetNode();
  // The event goes out on the shared bus, so the address of the icon's node tells whether this
  // icon was the one hit.
  bus_.OnEvent<PlayResourceItemGainAnimationEvent>()
      .Where([&target](const PlayResourceItemGainAnimationEvent& hit) { return hit.IconTransform.Get() == &target; })
      .Subscribe(lifecycle, [&view, &icon, &lifecycle] { view.PlayHitAnimation(lifecycle, icon); });
}

}  // namespace lw
