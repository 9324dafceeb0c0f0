/*
 * Shows reward cards one at a time in a single reused popup. A card shown at once replaces the
 * visible one, while a card shown in turn is queued if one is visible. When the popup closes, a
 * check is posted that takes the oldest waiting card, unless another has been shown by then.
 */
#include "ui/objectives/reward_notification.h"

#include "engine/core/disposable.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"

namespace lw {

RewardNotificationController::RewardNotificationController(ViewMaker<EventRewardNotificationView> createView)
    : LegacyLazyPanelController(std::move(createView)), lines_(Make<SerialDisposable>(Disposer())) {}

void RewardNotificationController::InitializeView() {
  EventRewardNotificationView& view = Panel();
  ForPanel<MineObjectivesCompletedPanelView>(GlobalBus().OnEvent<ClosePanelEvent>())
      .Subscribe(ViewDisposer(), [&view](auto*) {
        if (view.Visible()) view.ClosePanelWithAnimation();
      });
  // The next card shows once the popup has closed for good, on the frame after.
  view.OnPopupClosed.Subscribe(ViewDisposer(), [this] {
    Post(ViewDisposer(), [this] {
      // Replacing a card closes the former one too, so the popup can be visible again by now. The
      // queue then waits for the next closing.
      if (waiting_.empty() || IsVisible()) return;
      Fill next = std::move(waiting_.front());
      waiting_.pop_front();
      ShowNow(next);
    });
  });
}

EventRewardNotificationView& RewardNotificationController::ShowNow(const Fill& fill) {
  EventRewardNotificationView& view = Panel();
  // Ends what kept the former card's lines current, so that it cannot write over the new fill.
  lines_.Clear();
  fill(view, Make<CompositeDisposable>(lines_));
  Reopen();
  return view;
}

void RewardNotificationController::ShowInTurn(Fill fill) {
  if (IsVisible()) {
    waiting_.push_back(std::move(fill));
  } else {
    ShowNow(fill);
  }
}

void RewardNotificationController::Reopen() {
  // A popup that cannot be seen is filled, but not opened.
  EventRewardNotificationView& view = Panel();
  if (!view.GetNode().Parent() || !view.GetNode().Parent()->IsActiveInHierarchy()) return;
  if (view.Visible()) view.OnCloseButtonPressed();
  OpenPanel();
}

// Waits only for the card showing now, not for those in the queue. If the owner ends first, the
// action is dropped.
void RewardNotificationController::AfterNotification(IDisposer& owner, Action action) {
  if (!IsVisible()) {
    action();
    return;
  }
  Panel().OnPopupClosed.First().Subscribe(owner, [action](Unit) { action(); });
}

}  // namespace lw
