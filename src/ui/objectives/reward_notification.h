#pragma once

#include <deque>

#include "engine/container/inject.h"
#include "framework/panels/panel_controller.h"
#include "ui/objectives/mine_objectives_views.h"

namespace lw {

class SerialDisposable;

// The card of a tier just reached in a special mine, which drops in while what it paid flies to its counters. Each
// special mine fills it from its own folder: a card shown at once takes the place of the one that shows, and cards
// shown in turn wait for it and follow one after another.
class RewardNotificationController final : public LegacyLazyPanelController<EventRewardNotificationView> {
 public:
  // Fills the card; what keeps its lines current ends with the owner, when the next card is filled.
  using Fill = Callback<void(EventRewardNotificationView& view, IDisposer& lines)>;

  LW_INJECT(RewardNotificationController(ViewMaker<EventRewardNotificationView> createView));

  EventRewardNotificationView& ShowNow(const Fill& fill);
  void ShowInTurn(Fill fill);
  // Runs the action once the card that shows has gone, or at once when none shows.
  void AfterNotification(IDisposer& owner, Action action);

 private:
  void InitializeView() override;
  void Reopen();

  SerialDisposable& lines_;
  std::deque<Fill> waiting_;
};

}  // namespace lw
