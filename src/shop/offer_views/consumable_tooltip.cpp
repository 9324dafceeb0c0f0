/*
 * Shows the item tooltip on a tap and takes it away again. Opening lays the bubble out at full
 * size, shifts its text box into the bounds and then lets it grow from nothing. The lifecycle
 * holds the running tween and the watch for presses, so resetting it stops both; the countdown is
 * separate and must be stopped on its own.
 */
#include "shop/offer_views/consumable_tooltip.h"

#include "engine/reactive/timers.h"
#include "engine/scene/stage.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/pointer.h"
#include "framework/lifetime/disposer.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "shop/offer_views/offer_views_events.h"

namespace lw {

// With bounds from 0 to 100, a box from -10 to 40 gives 10 and one from 80 to 120 gives -20. A box
// from -10 to 120 sticks out on both sides and gives -20, which aligns the right edges.
float GetTooltipTextPanelOffset(Rect textPanel, Rect bounds) {
  const bool leftInside = textPanel.Min.X >= bounds.Min.X;
  const bool rightInside = textPanel.Max.X <= bounds.Max.X;
  if (leftInside && rightInside) return 0;
  if (rightInside) return bounds.Min.X - textPanel.Min.X;
  return bounds.Max.X - textPanel.Max.X;
}

void ConsumableInfoPanelView::SetEventSeasonRequirement(std::optional<std::string> levelRequirement) {
  Child("PanelTransform/AnimationTransform/TextPanel/EventSeasonExperiencePointGroup")
      .SetActive(levelRequirement.has_value());
  if (levelRequirement) {
    Child<Label>(
        "PanelTransform/AnimationTransform/TextPanel/EventSeasonExperiencePointGroup/"
        "EventSeasonExperiencePointRequirements")
        .SetText(*levelRequirement);
  }
}

void ConsumableInfoPanelView::PointAt(Vec2 worldPosition) {
  AnimationTransform.SetWorldPosition(worldPosition);
}

ConsumableInfoPanelController::ConsumableInfoPanelController(ViewMaker<ConsumableInfoPanelView> createView,
                                                             CashType cashType)
    : LegacyLazyPanelController(std::move(createView)),
      cashType_(cashType),
      lifecycle_(CustomLifecycle::Create(Disposer())),
      closeCountdown_(Disposer(), [this] { CloseWithAnimation(); }) {
  Subscribe<ConsumableInfoButtonClickedEvent>([this](const ConsumableInfoButtonClickedEvent& event) {
    if (!event.Consumable) return;
    // The press of a second tap on the same button has started the close already.
    if (IsInitialized().Value() && Panel().Visible() && event.Consumable == lastClicked_) return;
    Open(event);
  });
  Subscribe<ClosePanelEvent>([this](const ClosePanelEvent& event) {
    // The tooltip's own closing is ignored here, as is any closing while it is not visible.
    if (!IsInitialized().Value() || !Panel().Visible() || event.ClosingPanel == &Panel()) return;
    lifecycle_.Reset();
    closeCountdown_.Stop();
    ClosePanel();
  });
}

void ConsumableInfoPanelController::Open(const ConsumableInfoButtonClickedEvent& event) {
  ConsumableInfoPanelView& view = Panel();
  // A close that the press of this tap began is called off, not completed: completing it would hide the tooltip
  // that this tap opens.
  lifecycle_.Reset();
  // The box is measured below, so the bubble must have its full size: a close that was called off
  // may have left it partly shrunk.
  view.AnimationTransform.SetScale(1);
  OpenPanel();
  view.SetEventSeasonRequirement(
      event.EventSeasonTooltipData ? std::optional(event.EventSeasonTooltipData->LevelRequirement) : std::nullopt);
  lastClicked_ = event.Consumable;
  view.SetDescription(ConsumableTexts::GetDescriptionInCash(*event.Consumable, cashType_));
  view.PointAt(event.ArrowPosition);
  // The offset is absolute, so the shift of the previous showing is removed before measuring.
  view.SetTextPanelOffset(0);
  if (event.TooltipBoundaries) {
    // The new text changes the box's size; the layout has to be brought up to date before its
    // rectangle is read.
    Stage::Get().UpdateLayout();
    view.SetTextPanelOffset(
        GetTooltipTextPanelOffset(view.TextPanel.ScreenRect(), event.TooltipBoundaries->ScreenRect()));
  }
  view.AnimationTransform.SetScale(0);
  // If a close interrupts the growth, the tween jumps to full size, and the shrinking starts from
  // there.
  TweenScale(lifecycle_, view.AnimationTransform, 1.0f, ConsumableInfoPanelView::OpenAnimationTime)
      .SetEase(Ease::OutBack)
      .CompleteOnDispose();
  // The watch begins a frame later, so that a press in the opening frame does not close the
  // tooltip.
  NextFrame().Subscribe(lifecycle_, [this] {
    EveryUpdate().Subscribe(lifecycle_, [this] {
      if (Pointer::Get().WentDown()) CloseWithAnimation();
    });
  });
  closeCountdown_.Start(static_cast<std::int64_t>(ConsumableInfoPanelView::TimeVisibleInSec));
}

// The countdown, a press and the back key all end here.
void ConsumableInfoPanelController::CloseWithAnimation() {
  if (!Panel().Visible()) return;
  closeCountdown_.Stop();
  // Ends the watch for presses as well, so a further press does not restart the shrinking. The
  // panel is closed only when the tween completes.
  lifecycle_.Reset();
  TweenScale(lifecycle_, Panel().AnimationTransform, 0.0f, ConsumableInfoPanelView::CloseAnimationTime)
      .SetEase(Ease::InQuart)
      .OnComplete([this] { Panel().OnCloseButtonPressed(); });
}

// Restores the size that the shrinking took to 0 and forgets the item, so no pointer to it is kept
// while the tooltip is closed.
void ConsumableInfoPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  Panel().AnimationTransform.SetScale(1);
  lastClicked_ = nullptr;
}

}  // namespace lw
