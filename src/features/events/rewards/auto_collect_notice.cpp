/*
 * Tells the player that rewards were collected automatically. Each RewardsAutoCollectedEvent waits
 * for an opening in the panel queue, then Show fills the view for the reward source and opens it.
 * Two disposables separate the phases: waiting_ holds the pending turn in the queue, showing_ what
 * one display has wired.
 */
#include "features/events/rewards/auto_collect_notice.h"

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "engine/ui/label.h"
#include "localization/script_localization.h"
#include "ui/panels/panel_queue_service.h"

namespace lw {

void RewardsAutoCollectInfoPanelView::SetRewardSource(RewardSource value) {
  switch (value) {
    case RewardSource::EventMine:
      Headline()->SetText(ScriptLocalization::Get("EMCollectionPanelName"));
      description_.SetText(ScriptLocalization::Get("EMCollectionPanelDescription"));
      return;
    case RewardSource::EventSeason:
      Headline()->SetText(ScriptLocalization::Get("ESCollectionPanelName"));
      description_.SetText(ScriptLocalization::Get("ESCollectionPanelDescription"));
      return;
  }
  // Reached only by a value outside the two sources above, as both cases return.
  throw ArgumentOutOfRangeError("value");
}

RewardsAutoCollectInfoPanelController::RewardsAutoCollectInfoPanelController(
    ViewMaker<RewardsAutoCollectInfoPanelView> createView, IPanelQueueService& queue)
    // Shown once in a while, so its view goes once closed.
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      queue_(queue),
      waiting_(Make<CompositeDisposable>(Disposer())),
      showing_(Make<CompositeDisposable>(Disposer())) {
  Subscribe<RewardsAutoCollectedEvent>([this](const RewardsAutoCollectedEvent& collected) {
    // A newer event replaces one still waiting: if EventMine and then EventSeason arrive before
    // the queue gives a turn, only EventSeason is shown.
    waiting_.Clear();
    queue_.OnPanelOpenOpportunity(PanelQueuePriority::EventSeasonAutoCollect, 0)
        .First()
        .Subscribe(waiting_, [this, source = collected.RewardSource] { Show(source); });
  });
}

void RewardsAutoCollectInfoPanelController::Show(RewardSource source) {
  RewardsAutoCollectInfoPanelView& view = Panel();
  showing_.Clear();
  view.SetRewardSource(source);
  // Taps cannot close the panel until the timer fires; the confirm button does not wait for it.
  // Closing earlier clears showing_ and with it the timer, which refers to the view.
  view.ClosableByTap = false;
  After(showing_, 1.0, [&view] { view.ClosableByTap = true; });
  view.ConfirmButton.OnClick().First().Subscribe(showing_, [&view] { view.ClosePanelWithAnimation(); });
  OpenPanel();
}

// What one showing wired to the view ends with it, before a released view goes.
void RewardsAutoCollectInfoPanelController::OnPanelClosed() {
  showing_.Clear();
  LegacyLazyPanelController::OnPanelClosed();
}

}  // namespace lw
