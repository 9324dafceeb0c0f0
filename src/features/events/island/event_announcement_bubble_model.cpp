/*
 * Works out when the current event is announced and ends the announcement once the player has seen
 * it. Island state, entry permission and loaded content feed one condition that drives both the
 * bubble and the notification. Completing the tutorial is not among those inputs, so
 * TutorialCompleted switches both off itself.
 */
#include "features/events/island/event_announcement_bubble_model.h"

#include "domain/mine_identifier.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "framework/events/game_events.h"
#include "tutorial_flags/tutorial_persistence.h"

namespace lw {

EventAnnouncementBubbleModel::EventAnnouncementBubbleModel(IEventIslandModel& island, IEventMineProxyService& proxy,
                                                           GeneralTutorialPersistence& tutorials)
    : island_(island), tutorials_(tutorials) {
  CombineLatest(island.CurrentState(), island.CanEnter(), proxy.EventMineConfig(),
                [this](EventIslandState state, bool canEnter, const std::shared_ptr<const IEventMineConfig>& content) {
                  // Fetched anew on each change, since the current event can be replaced or
                  // absent.
                  const IEventDataModel* event = island_.EventDataModel();
                  const bool tutorialOpen = event && !event->TutorialCompletedBeforeEventStarted() &&
                                            !event->TutorialCompletedAfterEventStarted();
                  return (state == EventIslandState::Locked || canEnter) && content && tutorialOpen;
                })
      .Subscribe(Disposer(), [this](bool show) {
        showBubble_.Set(show);
        // The notification is narrower than the bubble: after the first visit to any event it
        // stays off, while the bubble returns for later events.
        showNotification_.Set(show && !tutorials_.HasVisitedEventAtLeastOnce.Value());
      });
  Subscribe<MineSwitchedEvent>([this](const MineSwitchedEvent& switched) {
    if (switched.MineType == MineType::Event) TutorialCompleted();
  });
}

void EventAnnouncementBubbleModel::TutorialCompleted() {
  // Any state but Locked is recorded as completed after the start. Without an event, the flags
  // below are still set.
  if (IEventDataModel* event = island_.EventDataModel())
    event->CompleteTutorial(island_.CurrentState().Value() != EventIslandState::Locked);
  showBubble_.Set(false);
  showNotification_.Set(false);
  tutorials_.HasVisitedEventAtLeastOnce.Set(true);
}

}  // namespace lw
