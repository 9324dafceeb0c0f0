#pragma once

#include "analytics/milestone_tracking.h"
#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/property.h"
#include "features/tutorials/tutorial_events.h"

namespace lw {

class CorridorTutorialModel;
class IEventBus;
class IImpossibleIslandUnlockModel;
class IImpossibleMinesContainer;
class IKeyForgeTutorialModel;
class ISkillPointsModel;
class ISuperManagerPoolModel;
class ISuperManagerUnlockModel;
class ISuperFeatureSavegamePersistence;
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

// Watches a new player's game and reports each first step once, with the open mine. The watches end with the scene.
class FirstTimeUserExperienceModel {
 public:
  using Milestone = FirstTimeUserExperienceMilestone;

  LW_INJECT(FirstTimeUserExperienceModel(
      Savegame& savegame, FirstTimeUserExperiencePersistence& persistence, IMilestoneTrackingService& tracking,
      ITutorialModel& tutorial, CorridorTutorialModel& corridors, GeneralTutorialPersistence& general,
      ISkillPointsModel& skillPoints, ISuperManagerUnlockModel& hiring, ISuperManagerPoolModel& superManagers,
      ISuperFeatureSavegamePersistence& mainland, const IRatingAnswer& rating, IEventBus& bus, IDisposer& disposer,
      const IImpossibleIslandUnlockModel* island, const IImpossibleMinesContainer* islandMines,
      const IKeyForgeTutorialModel* keyForge));

 private:
  void WatchFirstShaftUpgrade(const Savegame& savegame);
  void WatchFirstManager(Milestone milestone, ManagerArea area);
  void WatchFirstSuperManagerHire(ISuperManagerUnlockModel& hiring);
  void WatchFirstSuperManagerAssignment(bool assignedBefore);
  // The first level-up and the first promotion of any super manager, each watched anew whenever the pool changes.
  void WatchFirstSuperManagerProgress(ISuperManagerPoolModel& superManagers);
  // The island's purchase, and the first start of one of its mines.
  void WatchImpossibleIsland(const IImpossibleIslandUnlockModel& island, const IImpossibleMinesContainer& mines);
  // The forge's tutorial steps, which never go back, tell the first key forged and collected.
  void WatchKeyForge(const IKeyForgeTutorialModel& keyForge);
  template <class TView>
  void WatchPanel(Milestone milestone);
  void WatchFirst(Milestone milestone, const Observable<Unit>& happenings);
  // The first invitation that starts from that place.
  void WatchInvitation(Milestone milestone, FriendInvitationOrigin origin);
  // A flag that somebody else sets, and that may be set already.
  void WatchFlag(Milestone milestone, const ReadOnlyProperty<bool>& flag);
  void Send(Milestone milestone, std::optional<int> shaftNumber = {});

  FirstTimeUserExperiencePersistence& persistence_;
  IMilestoneTrackingService& tracking_;
  ITutorialModel& tutorial_;
  CorridorTutorialModel& corridors_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

}  // namespace lw
