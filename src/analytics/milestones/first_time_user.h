#pragma once

#include "analytics/milestone_tracking.h"
#include "analytics/milestones/milestones_interfaces.h"
#include "domain/manager_types.h"
#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/property.h"

namespace lw {

class IEventBus;
class ISkillPointsModel;
class ITutorialModel;
struct GeneralTutorialPersistence;
struct Savegame;

// Remembers the first steps that no other feature keeps a flag for.
class FirstTimeUserExperiencePersistence {
 public:
  using Milestone = FirstTimeUserExperienceMilestone;

  LW_INJECT(FirstTimeUserExperiencePersistence(Savegame& savegame, IDisposer& disposer));

  // The player was under way before first steps were tracked.
  bool PlayerHasAnyProgress() const { return playerHasAnyProgress_; }

  // Both throw NotSupportedError for a milestone that has no flag here.
  ReadOnlyProperty<bool> IsComplete(Milestone milestone) const { return FlagOf(milestone); }
  void CompleteMilestone(Milestone milestone) { FlagOf(milestone).Set(true); }
  // Only the first answer counts.
  void MarkFeedbackResponse(bool gaveFeedback);

 private:
  ReactiveProperty<bool> FlagOf(Milestone milestone) const;

  bool playerHasAnyProgress_;
  OrderedMap<Milestone, ReactiveProperty<bool>> flags_;
};

// Reports the first steps that the features and the rooms watch, each once, with the open mine.
class FirstSteps final : public Implements<IFirstSteps> {
 public:
  LW_INJECT(FirstSteps(FirstTimeUserExperiencePersistence& persistence, IMilestoneTrackingService& tracking,
                       ITutorialModel& tutorial, IDisposer& disposer))
      : persistence_(persistence), tracking_(tracking), tutorial_(tutorial), disposer_(disposer) {}

  bool AreWatched() const override { return !persistence_.PlayerHasAnyProgress(); }
  void WatchFirst(Milestone milestone, const Observable<Unit>& happenings) override;
  void WatchFlag(Milestone milestone, const ReadOnlyProperty<bool>& flag) override;
  ReadOnlyProperty<bool> IsComplete(Milestone milestone) const override { return persistence_.IsComplete(milestone); }
  void Complete(Milestone milestone) override { persistence_.CompleteMilestone(milestone); }
  void Send(Milestone milestone) override;
  void SendAtShaft(Milestone milestone, std::optional<int> shaftNumber) override;

 private:
  FirstTimeUserExperiencePersistence& persistence_;
  IMilestoneTrackingService& tracking_;
  ITutorialModel& tutorial_;
  IDisposer& disposer_;
};

// The first steps in the mine, its panels and its managers, and the answers to the feedback question.
class GameFirstSteps {
 public:
  using Milestone = FirstTimeUserExperienceMilestone;

  LW_INJECT(GameFirstSteps(IFirstSteps& steps, IMilestoneTrackingService& tracking, const Savegame& savegame,
                           ITutorialModel& tutorial, GeneralTutorialPersistence& general,
                           ISkillPointsModel& skillPoints, IEventBus& bus, IDisposer& disposer));

 private:
  void WatchFirstShaftUpgrade(const Savegame& savegame, ITutorialModel& tutorial);
  void WatchFirstManager(Milestone milestone, ManagerArea area);
  template <class TView>
  void WatchPanel(Milestone milestone);

  IFirstSteps& steps_;
  IMilestoneTrackingService& tracking_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

}  // namespace lw
