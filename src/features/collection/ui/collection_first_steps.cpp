/*
 * Reports two milestones for a player who starts without any progress: a tutorial chest opened,
 * and the collection's card tutorial completed. The constructor does the wiring and ties both
 * subscriptions to the disposer it is given. Both end in Send, which adds the current mine and its
 * prestige count.
 */
#include "features/collection/ui/collection_first_steps.h"

#include "analytics/milestones/first_time_user.h"
#include "features/collection/collection_events.h"
#include "features/collection/collection_interfaces.h"
#include "framework/events/event_bus.h"
#include "tutorial_flags/tutorial_flags.h"

namespace lw {

CollectionFirstSteps::CollectionFirstSteps(FirstTimeUserExperiencePersistence& persistence,
                                           IMilestoneTrackingService& tracking, ITutorialModel& tutorial,
                                           ICollectionTutorialModel& collection, IEventBus& bus, IDisposer& disposer)
    : tracking_(tracking), tutorial_(tutorial) {
  using enum FirstTimeUserExperienceMilestone;
  if (persistence.PlayerHasAnyProgress()) return;
  bus.OnEvent<ChestOpenedEvent>().Subscribe(disposer, [this, &persistence](const ChestOpenedEvent& opened) {
    // The stored milestone is what makes a second tutorial chest send nothing.
    if (opened.Type != ChestType::Tutorial || persistence.IsComplete(TutorialChestOpened).Value()) return;
    Send(TutorialChestOpened);
    persistence.CompleteMilestone(TutorialChestOpened);
  });
  const ReadOnlyProperty<bool> equipped = collection.CollectibleTutorialCompleted();
  // Checked before subscribing, so a tutorial already complete at this point is not reported as if
  // it had just happened.
  if (!equipped.Value()) {
    equipped.IfTrue().First().Subscribe(disposer, [this] { Send(TutorialCollectibleEquipped); });
  }
}

void CollectionFirstSteps::Send(FirstTimeUserExperienceMilestone milestone) {
  const int mineId = tutorial_.CurrentMineNumber();
  tracking_.SendFirstTimeUserExperienceEvent(milestone,
                                             {.MineId = mineId, .Prestige = tutorial_.GetPrestigeCountForMine(mineId)});
}

}  // namespace lw
