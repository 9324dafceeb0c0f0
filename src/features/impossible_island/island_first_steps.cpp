/*
 * Ties four milestones of the first-time experience to live flags built from the state of the
 * island, its mines and the key forge. The constructor does all the wiring once; from then on a
 * change in a model passes through its flag into steps_. The mines' callbacks keep a reference to
 * the container, so it must live as long as the subscriptions held by disposer_.
 */
#include "features/impossible_island/island_first_steps.h"

#include <algorithm>

#include "analytics/milestone_tracking.h"
#include "analytics/milestones/milestones_interfaces.h"
#include "features/impossible_island/impossible_island_interfaces.h"

namespace lw {

ImpossibleIslandFirstSteps::ImpossibleIslandFirstSteps(IFirstSteps& steps, const IImpossibleIslandUnlockModel& island,
                                                       const IImpossibleMinesContainer& mines,
                                                       const IKeyForgeTutorialModel& keyForge, IDisposer& disposer)
    : steps_(steps), disposer_(disposer) {
  // Asked once, at construction: if the steps are not watched then, no subscription is made and a
  // later change has no effect here.
  if (!steps.AreWatched()) return;
  WatchIsland(island, mines);
  WatchKeyForge(keyForge);
}

// A mine that was ever started stays Unlocked or Active, so the island's records say whether this was done.
void ImpossibleIslandFirstSteps::WatchIsland(const IImpossibleIslandUnlockModel& island,
                                             const IImpossibleMinesContainer& mines) {
  steps_.WatchFlag(FirstTimeUserExperienceMilestone::ImpossibleIslandUnlocked, island.IsImpossibleIslandUnlocked());
  const auto started = [&mines] {
    return std::ranges::any_of(mines.Mines(), [](const IImpossibleMineModel* mine) {
      const ImpossibleMineState state = mine->State().Value();
      return state == ImpossibleMineState::Unlocked || state == ImpossibleMineState::Active;
    });
  };
  // The callbacks capture anyStarted by value and the local ends with this method, so the code
  // relies on copies of a ReactiveProperty sharing one value.
  const ReactiveProperty<bool> anyStarted(started());
  for (const IImpossibleMineModel* mine : mines.Mines())
    mine->State().Subscribe(disposer_, [anyStarted, started](ImpossibleMineState) { anyStarted.Set(started()); });
  steps_.WatchFlag(FirstTimeUserExperienceMilestone::FirstImpossibleIslandMineUnlocked, anyStarted);
}

void ImpossibleIslandFirstSteps::WatchKeyForge(const IKeyForgeTutorialModel& keyForge) {
  // Steps are compared as numbers, so the enum's order must be the tutorial's order. A player
  // already past a step gets true for it too, not just one who stands exactly on it.
  const auto reached = [this, &keyForge](KeyForgeTutorialProgress step) {
    return keyForge.Progress()
        .Select(
            [step](KeyForgeTutorialProgress progress) { return static_cast<int>(progress) >= static_cast<int>(step); })
        .ToReadOnlyProperty(disposer_);
  };
  steps_.WatchFlag(FirstTimeUserExperienceMilestone::FirstImpossibleIslandKeyCraftingStarted,
                   reached(KeyForgeTutorialProgress::ForgingNotComplete));
  steps_.WatchFlag(FirstTimeUserExperienceMilestone::FirstImpossibleIslandKeyCollected,
                   reached(KeyForgeTutorialProgress::WaitingForKeys));
}

}  // namespace lw
