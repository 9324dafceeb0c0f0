#pragma once

#include "analytics/milestones/milestones_interfaces.h"
#include "engine/container/inject.h"

namespace lw {

class IDisposer;
class IEventBus;
class ISuperManagerPoolModel;
class ISuperManagerUnlockModel;
struct SuperFeatureSavegame;

// A new player's first steps with the super managers: the first hire for gems, the first assignment, the first
// level-up and the first promotion.
class SuperManagerFirstSteps {
 public:
  using Milestone = FirstTimeUserExperienceMilestone;

  LW_INJECT(SuperManagerFirstSteps(IFirstSteps& steps, ISuperManagerUnlockModel& hiring,
                                   ISuperManagerPoolModel& superManagers, const SuperFeatureSavegame& record,
                                   IEventBus& bus, IDisposer& disposer));

 private:
  void WatchFirstHire(ISuperManagerUnlockModel& hiring);
  void WatchFirstAssignment(bool assignedBefore, IEventBus& bus);
  // The first level-up and the first promotion of any super manager, each watched anew whenever the pool changes.
  void WatchFirstProgress(ISuperManagerPoolModel& superManagers);

  IFirstSteps& steps_;
  IDisposer& disposer_;
};

}  // namespace lw
