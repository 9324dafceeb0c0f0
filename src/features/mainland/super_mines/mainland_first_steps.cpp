/*
 * Hands the start and completion flags of the tutorial's super mine to the first steps' watcher,
 * all in the constructor.
 */
#include "features/mainland/super_mines/mainland_first_steps.h"

#include "analytics/milestone_tracking.h"
#include "analytics/milestones/milestones_interfaces.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"

namespace lw {

MainlandFirstSteps::MainlandFirstSteps(IFirstSteps& steps, ISuperFeatureSavegamePersistence& mainland) {
  // While the steps are not watched, the mainland's record is not asked for its flags.
  if (!steps.AreWatched()) return;
  steps.WatchFlag(FirstTimeUserExperienceMilestone::FirstMainlandMineUnlocked,
                  mainland.IsTutorialMainlandMineStarted());
  steps.WatchFlag(FirstTimeUserExperienceMilestone::FirstMainlandMineFinished,
                  mainland.IsTutorialMainlandMineCompleted());
}

}  // namespace lw
