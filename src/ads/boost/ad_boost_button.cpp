/*
 * Drives the boost button: its time display, its bounce and the arrow that introduces it. The
 * controller does its work in the constructor, which sets the first state and then subscribes to
 * tiers, taps, the time left and the bounce command. Its callbacks hold the view, model and
 * settings by reference, so these must live as long as the disposer's subscriptions. The arrow has
 * a lifecycle of its own, which a tap, the timer or a new call resets.
 */
#include "ads/boost/ad_boost_button.h"

#include <algorithm>
#include <cmath>

#include "ads/boost/ad_boost.h"
#include "engine/reactive/timers.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/popups/tutorial_arrows.h"
#include "ui/widgets/progress_bar.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// A bounce starts and ends at rest, whatever its curves say.
float BounceOffset(const std::vector<double>& curve, double delta, double progress) {
  // Interpolation needs two keys, and at progress 1 key + 1 would lie past the end of the curve.
  if (curve.size() < 2 || progress >= 1) return 0;
  // With five keys, progress 0.6 gives place 2.4: key 2, and 40 percent of the way to key 3.
  const double place = progress * static_cast<double>(curve.size() - 1);
  const auto key = static_cast<std::size_t>(place);
  return static_cast<float>(delta * std::lerp(curve[key], curve[key + 1], place - static_cast<double>(key)));
}

// The arrow at the button points this long each time it is asked for, at a start or a new shaft, and then steps aside
// for the other features' arrows, until the player has tapped the button once.
constexpr double ArrowPointingSeconds = 20;

}  // namespace

void AdBoostButtonView::SetTimeLeft(std::int64_t seconds, std::int64_t maxSeconds) {
  constexpr std::int64_t OneHourInSeconds = 3600;
  const bool active = seconds >= 1;
  const auto left = static_cast<double>(seconds);
  Child("Inactive").SetActive(!active);
  Child("Active").SetActive(active);
  Child<Label>("TimeText")
      .SetText(active ? NumberFormatter::ConvertTimeToString(left) : ScriptLocalization::Get("Boost!"));
  // With a cap of 7200 seconds the bar is full at 3600 and half full at 1800. The max keeps the
  // divisor at 1 or more when the cap is an hour or less.
  Child<ProgressBar>("TimeBar").SetProgress(
      left / static_cast<double>(std::max<std::int64_t>(1, maxSeconds - OneHourInSeconds)));
}

void AdBoostButtonView::Bounce(const AdBoostButtonAnimationSettings& settings) {
  // Offsets are added to the resting size and position, not the current ones, so a bounce that is
  // cut short doesn't shift the next one.
  const auto pose = [this, &settings](double progress) {
    GetNode().SetSize({restingSize_.X + BounceOffset(settings.XScaleCurve, settings.DeltaWidth, progress),
                       restingSize_.Y + BounceOffset(settings.YScaleCurve, settings.DeltaHeight, progress)});
    GetNode().SetY(restingPosition_.Y + BounceOffset(settings.JumpCurve, settings.DeltaY, progress));
  };
  TweenValue(bounce_, 0.0, 1.0, settings.Duration, pose).SetEase(Ease::Linear).SetTarget(GetNode());
}

AdBoostButtonController::AdBoostButtonController(AdBoostButtonView& view, IAdBoostModel& model,
                                                 ITutorialModel& tutorial, ITutorialArrows& arrows,
                                                 IViewContextFactory<AdBoostPanelInstaller>& panels,
                                                 const AdBoostButtonAnimationSettings& animation,
                                                 ICustomLifecycle& arrowLifecycle, IEventBus& bus,
                                                 IDisposer& disposer) {
  const auto pointOutIfNew = [&] {
    if (!tutorial.ShouldShowAdBoostTutorial()) return;
    // Ends the arrow and timer of an earlier call first, so that an old timer can't cut the new
    // arrow short.
    arrowLifecycle.Reset();
    arrows.Point(arrowLifecycle, view.TutorialArrowParent, ArrowPriority::Feature);
    After(arrowLifecycle, ArrowPointingSeconds, [&arrowLifecycle] { arrowLifecycle.Reset(); });
  };
  pointOutIfNew();
  view.SetActive(tutorial.AdBoostUnlocked());
  // The present tier is skipped because the lines above have already dealt with the start.
  tutorial.CurrentTier().SkipLatestValueOnSubscribe().Subscribe(disposer, [&, pointOutIfNew] {
    if (!tutorial.CurrentTierHighEnoughForAdBoostUnlock() || !tutorial.IsCurrentMineFirstMineWithNoPrestige()) return;
    view.SetActive(true);
    pointOutIfNew();
  });

  view.AdBoostButton.OnClick().Subscribe(disposer, [&] {
    panels.Create();
    tutorial.AdBoostClickedAtLeastOnce().Set(true);
    arrowLifecycle.Reset();
  });
  model.AdBoostTimeLeft().Subscribe(
      disposer, [&](std::int64_t seconds) { view.SetTimeLeft(seconds, model.AdBoostMaxDuration().Value()); });
  bus.OnEvent<BoundAdBoostButtonCommand>().Subscribe(disposer, [&] { view.Bounce(animation); });
}

}  // namespace lw
