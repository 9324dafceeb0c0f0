/*
 * Binds the carousel's model to its view in both directions. The model's current widget flows
 * through UpdateVisuals into the picture, countdown and dot, and each change from one entry to
 * another also starts a slide. Arrows, swipes and taps flow back as calls on the model, which
 * answers by publishing a widget again. The view itself holds only the running transition, and the
 * controller only the subscriptions that belong to the entry on screen.
 */
#include "ui/hud/carousel.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/feedback/particle_targets.h"
#include "ui/input/swipe_detection.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void OfferWidgetView::SetSprite(Sprite sprite) {
  Child<Image>("Picture").SetSprite(sprite);
}

void OfferWidgetView::SetRemainingTime(std::int64_t seconds) {
  Child<Label>("Time").SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(seconds)));
}

void OfferWidgetView::AnimateNextOffer(Sprite outgoing, int direction) {
  // The previous tween writes the same positions and alphas, so it has to stop before a new one
  // starts.
  transition_.Kill();
  Child<Image>("Outgoing").SetSprite(outgoing);
  // With a slide of 80 and direction 1, the new picture goes from 80 to 0 while the old one goes
  // from 0 to -80; halfway they stand at 40 and -40, both at alpha 0.5.
  const float distance = Data().Float("slide") * (direction == 1 ? 1.0f : -1.0f);
  const auto slide = [this, distance](double progress) {
    const auto done = static_cast<float>(progress);
    Child("Picture").SetX(distance * (1 - done));
    Child("Picture").SetAlpha(done);
    Child("Outgoing").SetX(-distance * done);
    Child("Outgoing").SetAlpha(1 - done);
    // The marks return only at a progress of 1, so a tween dropped midway would leave them hidden;
    // OnDisable completes it instead.
    Child("Marks").SetActive(done >= 1);
  };
  // Puts both pictures at their starting places at once, without waiting for the tween's first
  // step.
  slide(0);
  transition_ = TweenValue(*this, 0.0, 1.0, Data().Float("slide-seconds"), slide);
}

CarouselWidgetController::CarouselWidgetController(OfferWidgetView& view, CarouselWidgetModel& model,
                                                   ITutorialModel& tutorial, ISwipeDetectionService& swipes,
                                                   ITransformTargetService& targets)
    : view_(view) {
  const auto isShown = [](const Widget& widget, bool unlocked) { return widget && unlocked; };
  CombineLatest(model.CurrentActiveWidget(), tutorial.ShouldShowWidgetOffer(), isShown)
      .Subscribe(Disposer(), [&view](bool shown) { view.SetActive(shown); });
  model.MultipleWidgetAvailable().Subscribe(Disposer(), [&view](bool several) { view.SetNavVisible(several); });

  // A lone entry is published again whenever its time runs out; DistinctUntilChanged drops the
  // repeat, so nothing is rebuilt and the entry does not slide over itself.
  const Observable<Widget> widgets = model.CurrentActiveWidget().IfNotNull().DistinctUntilChanged();
  widgets.Subscribe(Disposer(), [this](const Widget& widget) { UpdateVisuals(*widget); });
  // A pair needs two entries, so the first one appears without a slide. Nulls are filtered out
  // before the pairing, so an entry that follows an empty spell is paired with the last one before
  // it.
  widgets.Pairwise().Subscribe(Disposer(), [&view, &model](const Change<Widget>& change) {
    view.AnimateNextOffer(change.Previous->Picture, model.LastTransitionDirection());
  });

  // An arrow and a swipe that starts on the widget count as the same move, and both are ignored,
  // not queued, while a slide is running.
  const auto byHand = [&](const Button& arrow, SwipeDirection swipe) {
    const auto swiped = StartingInRect(swipes.SwipeDetected(), view.GetNode()).Where([swipe](SwipeDirection made) {
      return made == swipe;
    });
    return MergeAsUnit(arrow.OnClick(), swiped).Where([&view] { return !view.IsTransitioning(); });
  };
  // The entries follow the finger: a swipe to the right brings back the previous one.
  byHand(view.NavLeftButton, SwipeDirection::Right).Subscribe(Disposer(), [&model] { model.ShowPreviousWidget(); });
  byHand(view.NavRightButton, SwipeDirection::Left).Subscribe(Disposer(), [&model] { model.ShowNextWidget(); });
  view.WidgetButton.OnClick().Subscribe(Disposer(), [&model] { model.OnWidgetClick(); });
  targets.RegisterTarget(TransformTargetType::Widget, view.GetNode()).AddTo(Disposer());
}

void CarouselWidgetController::UpdateVisuals(const WidgetPayload& widget) {
  // Without this the entry that has left would go on writing its countdown and dot into the view.
  // Clear keeps the container usable for the next entry, where Dispose would end it.
  whileCurrent_.Clear();
  view_.SetSprite(widget.Picture);
  view_.SetTimerVisible(widget.RemainingSeconds.has_value());
  // An entry without ShowNotification must not inherit the dot of the one before it.
  view_.SetNotificationVisible(false);
  if (widget.RemainingSeconds) {
    widget.RemainingSeconds->Subscribe(whileCurrent_, [this](std::int64_t left) { view_.SetRemainingTime(left); });
  }
  if (widget.ShowNotification) {
    widget.ShowNotification->Subscribe(whileCurrent_, [this](bool shown) { view_.SetNotificationVisible(shown); });
  }
}

}  // namespace lw
