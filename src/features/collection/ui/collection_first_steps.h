#pragma once

#include "analytics/milestone_tracking.h"
#include "engine/container/inject.h"

namespace lw {

class FirstTimeUserExperiencePersistence;
class ICollectionTutorialModel;
class IDisposer;
class IEventBus;
class ITutorialModel;

// The first steps of a new player in the collection: the first Starter Chest opened, the first card activated.
class CollectionFirstSteps {
 public:
  LW_INJECT(CollectionFirstSteps(FirstTimeUserExperiencePersistence& persistence, IMilestoneTrackingService& tracking,
                                 ITutorialModel& tutorial, ICollectionTutorialModel& collection, IEventBus& bus,
                                 IDisposer& disposer));

 private:
  void Send(FirstTimeUserExperienceMilestone milestone);

  IMilestoneTrackingService& tracking_;
  ITutorialModel& tutorial_;
};

}  // namespace lw
