/*
 * Registers three expedition milestones when it is constructed: one follows the opening of the
 * selection panel, the other two follow flags of the tutorial.
 */
#include "features/social/expeditions/expedition_first_steps.h"

#include "analytics/milestone_tracking.h"
#include "analytics/milestones/milestones_interfaces.h"
#include "features/social/expeditions/expeditions_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/panels/panel_view.h"
#include "tutorial_flags/tutorial_flags.h"

namespace lw {

ExpeditionFirstSteps::ExpeditionFirstSteps(IFirstSteps& steps, ITutorialModel& tutorial, IEventBus& bus) {
  using enum FirstTimeUserExperienceMilestone;
  // When the steps are not watched, the constructor leaves before it asks for any event or flag.
  if (!steps.AreWatched()) return;
  steps.WatchFirst(FirstExpeditionSelectionOpen,
                   ForPanel<IExpeditionSelectionPanel>(bus.OnEvent<OpenPanelEvent>()).AsUnit());
  steps.WatchFlag(TutorialExpeditionStarted, tutorial.ExpeditionTutorialHasCompletedFirstStep());
  steps.WatchFlag(TutorialExpeditionCollected, tutorial.ExpeditionTutorialHasCompletedSecondStep());
}

}  // namespace lw
