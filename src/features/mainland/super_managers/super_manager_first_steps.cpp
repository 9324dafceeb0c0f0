/*
 * Reports a player's first deeds with super managers as milestones. The constructor does all the
 * wiring through subscriptions bound to the disposer, and sets up none if the steps aren't
 * watched. Hire and assignment each follow one source, while progress follows the managers in the
 * pool and is rewired as their number changes.
 */
#include "features/mainland/super_managers/super_manager_first_steps.h"

#include "analytics/milestone_tracking.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_model.h"
#include "savegame/model/mainland_records.h"

namespace lw {

SuperManagerFirstSteps::SuperManagerFirstSteps(IFirstSteps& steps, ISuperManagerUnlockModel& hiring,
                                               ISuperManagerPoolModel& superManagers,
                                               const SuperFeatureSavegame& record, IEventBus& bus, IDisposer& disposer)
    : steps_(steps), disposer_(disposer) {
  if (!steps.AreWatched()) return;
  WatchFirstHire(hiring);
  WatchFirstAssignment(record.HasAssignedFirstSuperManager, bus);
  WatchFirstProgress(superManagers);
}

// Only a hire for gems counts: a super manager from an offer or a delivery is no step of the player's own.
void SuperManagerFirstSteps::WatchFirstHire(ISuperManagerUnlockModel& hiring) {
  // The count only triggers the check and its value is ignored. The number bought with gems has to
  // be up to date before the count changes, or the flag would lag until the next change.
  const ReadOnlyProperty<bool> hired =
      hiring.UnlockedSuperManagerCount()
          .Select([&hiring](int) { return hiring.AmountOfSuperManagerBoughtWithGems() > 0; })
          .ToReadOnlyProperty(disposer_);
  steps_.WatchFlag(Milestone::FirstSuperManagerHired, hired);
}

// The super managers' own flag says whether this was done; it is read as the scene is built.
void SuperManagerFirstSteps::WatchFirstAssignment(bool assignedBefore, IEventBus& bus) {
  if (assignedBefore) return;
  bus.OnEvent<ManagerAssignedEvent>()
      .First([](const ManagerAssignedEvent& e) { return e.ManagerModel && e.ManagerModel->IsSuperManager(); })
      .Subscribe(disposer_, [this](const ManagerAssignedEvent& e) {
        // Only a shaft has a number; the elevator's and the warehouse's managers send none.
        steps_.SendAtShaft(Milestone::FirstSuperManagerAssigned,
                           e.ManagerArea == ManagerArea::Corridor ? std::optional<int>(e.AreaId) : std::nullopt);
      });
}

void SuperManagerFirstSteps::WatchFirstProgress(ISuperManagerPoolModel& superManagers) {
  const ReadOnlyProperty<bool> upgraded = steps_.IsComplete(Milestone::FirstSuperManagerUpgrade);
  const ReadOnlyProperty<bool> promoted = steps_.IsComplete(Milestone::FirstSuperManagerPromotion);
  if (upgraded.Value() && promoted.Value()) return;
  // Two lifecycles, so that reaching one milestone drops its subscriptions while the other is
  // still watched.
  ICustomLifecycle& upgrades = CustomLifecycle::Create(disposer_);
  ICustomLifecycle& promotions = CustomLifecycle::Create(disposer_);
  const auto watch = [this, upgraded, promoted, &superManagers, &upgrades, &promotions](int) {
    // Clears the subscriptions to the former list first; otherwise managers that stay in the pool
    // would be subscribed twice.
    upgrades.Reset();
    promotions.Reset();
    const auto onFirst = [this](Milestone milestone, ICustomLifecycle& lifecycle) {
      return [this, milestone, &lifecycle] {
        // Guards against a second report if another manager's signal arrives after the step is
        // complete.
        if (steps_.IsComplete(milestone).Value()) return;
        steps_.Send(milestone);
        steps_.Complete(milestone);
        lifecycle.Reset();
      };
    };
    for (ISuperManagerModel* model : superManagers.Managers()) {
      if (!upgraded.Value())
        model->UpgradeSuperManager().Subscribe(upgrades, onFirst(Milestone::FirstSuperManagerUpgrade, upgrades));
      if (!promoted.Value())
        model->PromoteSuperManager().Subscribe(promotions, onFirst(Milestone::FirstSuperManagerPromotion, promotions));
    }
  };
  // The argument true asks for the current count at once; without it, managers already in the pool
  // would go unwatched until the next change.
  superManagers.Managers().ObserveCountChanged(true).Subscribe(disposer_, watch);
}

}  // namespace lw
