#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/property.h"

namespace lw {

class ExpeditionSystemStateModel;
class IEventBus;
class IExpeditionBackend;
class ILogger;
class ITutorialModel;

// The expeditions' side of the tutorial: it asks the server for the tutorial ticket while the tutorial needs one, and
// tells the tutorial when that ticket was started and when its rewards can be collected. The ticket is asked for once
// at a time, and never while an expedition runs, since asking leaves the running one.
class ExpeditionTutorialModel final {
 public:
  LW_INJECT(ExpeditionTutorialModel(ITutorialModel& tutorial, ExpeditionSystemStateModel& state,
                                    IExpeditionBackend& backend, IEventBus& bus, IDisposer& disposer, ILogger& logger));

  // Read again whenever the expedition panel is asked for.
  ReadOnlyProperty<bool> IsExpeditionFeatureUnlockedReactive() const { return unlocked_; }
  // While the tutorial runs and its ticket is at hand, the selection offers that ticket alone, and otherwise the
  // others: a tutorial whose ticket is gone (the server gives it once) never leaves the player none to start.
  ReadOnlyProperty<bool> OffersTheTutorialTicketAlone() const { return tutorialTicketAlone_; }

 private:
  void FollowTickets();
  void AskForTutorialTicket();

  ITutorialModel& tutorial_;
  ExpeditionSystemStateModel& state_;
  IExpeditionBackend& backend_;
  IDisposer& disposer_;
  ILogger& logger_;
  ReactiveProperty<bool> unlocked_;
  ReactiveProperty<bool> tutorialTicketAlone_{false};
  SerialDisposable countdown_;
  bool asking_ = false;
};

}  // namespace lw
