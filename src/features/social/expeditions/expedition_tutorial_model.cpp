/*
 * Keeps the tutorial's flags in step with the expedition state and requests the tutorial ticket
 * when it is missing. Two paths run side by side: a newly active expedition marks the ticket as
 * started and drives the collectable flag, while a change in the tutorial, the ticket count or the
 * active expedition runs FollowTickets, which may lead to a request.
 */
#include "features/social/expeditions/expedition_tutorial_model.h"

#include <algorithm>

#include "features/social/expeditions/expedition_backend.h"
#include "features/social/expeditions/expedition_state_model.h"
#include "features/social/expeditions/expeditions_events.h"
#include "framework/events/event_bus.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/logging/logger.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

ExpeditionTutorialModel::ExpeditionTutorialModel(ITutorialModel& tutorial, ExpeditionSystemStateModel& state,
                                                 IExpeditionBackend& backend, IEventBus& bus, IDisposer& disposer,
                                                 ILogger& logger)
    : tutorial_(tutorial),
      state_(state),
      backend_(backend),
      disposer_(disposer),
      logger_(logger),
      unlocked_(tutorial.IsExpeditionFeatureUnlocked()) {
  disposer.Add(Disposable::Of(countdown_));
  bus.OnEvent<OpenExpeditionPanelEvent>().Subscribe(disposer,
                                                    [this] { unlocked_.Set(tutorial_.IsExpeditionFeatureUnlocked()); });
  state.ActiveExpedition().Subscribe(disposer, [this](const ExpeditionPtr& expedition) {
    if (!expedition || !tutorial_.ExpeditionTutorialIsActive().Value()) return;
    tutorial_.StartedExpeditionTicket();
    countdown_.Add(expedition->SecondsRemaining().Subscribe(disposer_, [this](std::int64_t seconds) {
      // The flag follows the countdown both ways: 1 second left gives false, 0 gives true.
      tutorial_.ExpeditionTutorialRewardsCanBeCollected().Set(seconds < 1);
    }));
  });
  CombineAsUnit(tutorial.ExpeditionTutorialIsActive(), state.ExpeditionTickets().ObserveCountChanged(true),
                state.ActiveExpedition())
      .Subscribe(disposer, [this] { FollowTickets(); });
}

void ExpeditionTutorialModel::FollowTickets() {
  const bool hasTicket = std::ranges::any_of(
      state_.ExpeditionTickets(), [](const ExpeditionTicketPtr& ticket) { return ticket->IsTutorialTicket().Value(); });
  tutorialTicketAlone_.Set(hasTicket && tutorial_.ExpeditionTutorialIsActive().Value());
  if (!hasTicket) AskForTutorialTicket();
}

void ExpeditionTutorialModel::AskForTutorialTicket() {
  if (asking_ || state_.ActiveExpedition().Value() || !tutorial_.ExpeditionTutorialIsActive().Value()) return;
  // Raised before subscribing: a request that settled at once would otherwise lower the mark first
  // and leave it raised for good, blocking later requests.
  asking_ = true;
  backend_.GrantTutorialExpeditionTicket().Subscribe(
      disposer_, [](Unit) {},
      [this](const Failure& failure) {
        // A failure starts no retry of its own; the next run of FollowTickets can ask again.
        asking_ = false;
        logger_.Warning("The tutorial's expedition ticket could not be granted: {0}", failure.Message());
      },
      [this] { asking_ = false; });
}

}  // namespace lw
