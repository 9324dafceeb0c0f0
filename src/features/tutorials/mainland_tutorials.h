#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/command.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"

namespace lw {

class ICashModel;
class IEventBus;
class IGemCurrencyModel;
class IGenericFeedbackFactory;
class IMainlandData;
class IMilestoneTrackingService;
class ISuperManagerPoolModel;
class ISuperManagerUnlockModel;
struct SuperFeatureSavegame;

// Active while the regular gems reach the next hire's price and no super manager has ever been bought with gems: the
// first gem hire ends it for good.
class SuperManagerTutorialModel final : public Implements<ISuperManagerTutorialModel> {
 public:
  LW_INJECT(SuperManagerTutorialModel(ISuperManagerUnlockModel& hiring, IGemCurrencyModel& gems, IDisposer& disposer));

  ReadOnlyProperty<bool> SuperManagerHiringTutorialActive() const override { return active_; }

 private:
  ReadOnlyProperty<bool> active_;
};

// The assignment of a first super manager: in progress from the first hire until a super manager is first assigned,
// which the record keeps.
class SuperManagerAssignmentTutorialModel final : public Implements<ISuperManagerTutorial> {
 public:
  LW_INJECT(SuperManagerAssignmentTutorialModel(SuperFeatureSavegame& record, ISuperManagerPoolModel& pool,
                                                IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> IsSuperManagerTutorialInProgress() const override { return inProgress_; }
  ReadOnlyProperty<bool> IsSuperManagerTutorialComplete() const { return complete_; }
  ReadOnlyCollection<ManagerArea> AreasWithAvailableSupermanagers() const override { return areas_; }

 private:
  void UpdateAreas();

  ISuperManagerPoolModel& pool_;
  ReactiveCollection<ManagerArea> areas_;
  ReactiveProperty<bool> hired_;
  ReactiveProperty<bool> assigned_;
  ReadOnlyProperty<bool> inProgress_;
  ReadOnlyProperty<bool> complete_;
};

// The mainland's purchase, kept in the record; and whether the regular cash would pay for it now.
class MainlandUnlockTutorialModel final : public Implements<IMainlandUnlockTutorialModel> {
 public:
  LW_INJECT(MainlandUnlockTutorialModel(SuperFeatureSavegame& record, ICashModel& cash, IMainlandData& mainland,
                                        IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> MainlandUnlocked() const override { return unlocked_; }
  ReadOnlyProperty<bool> MainlandUnlockTutorialActive() const override { return tutorialActive_; }

 private:
  ReactiveProperty<bool> unlocked_;
  ReadOnlyProperty<bool> tutorialActive_;
};

// Buys the mainland for regular cash, and answers the flags that the map and the super managers read.
class MainlandUnlockModel final : public Implements<IMainlandUnlockTutorial> {
 public:
  LW_INJECT(MainlandUnlockModel(IMainlandUnlockTutorialModel& unlock, ISuperManagerTutorialModel& hiring,
                                IMainlandData& mainland, ICashModel& cash, IGenericFeedbackFactory& feedback,
                                IMilestoneTrackingService& milestones, IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> IsMainlandUnlocked() const override { return unlock_.MainlandUnlocked(); }
  ReadOnlyProperty<bool> ShouldDisplaySuperManagerArrow() const override {
    return hiring_.SuperManagerHiringTutorialActive();
  }
  bool CanUnlockMainland() const override { return hiring_.SuperManagerHiringTutorialActive().Value(); }

  ReadOnlyProperty<bool> MainlandUnlockTutorialActive() const { return unlock_.MainlandUnlockTutorialActive(); }
  double UnlockCost() const;
  // Allowed while the player can afford the mainland and has not bought it.
  ReactiveCommand<> BuyMainlandCommand() const { return buy_; }

 private:
  void Buy() const;

  IMainlandUnlockTutorialModel& unlock_;
  ISuperManagerTutorialModel& hiring_;
  IMainlandData& mainland_;
  ICashModel& cash_;
  IGenericFeedbackFactory& feedback_;
  IMilestoneTrackingService& milestones_;
  IEventBus& bus_;
  ReactiveCommand<> buy_;
};

// The mainland's feature tutorial over the lock and the first-time progress, whose every other answer it passes on.
class MainlandTutorialModel final : public Implements<IMainlandTutorialModel> {
 public:
  LW_INJECT(MainlandTutorialModel(IMainlandUnlockTutorial& unlock, ISuperFeatureSavegamePersistence& progress,
                                  IDisposer& disposer));

  ReadOnlyProperty<bool> MainlandFeatureTutorialActive() const override { return featureTutorialActive_; }

  ReadOnlyProperty<bool> IsMainlandUnlocked() const override { return unlock_.IsMainlandUnlocked(); }
  ReadOnlyProperty<bool> ShouldDisplaySuperManagerArrow() const override {
    return unlock_.ShouldDisplaySuperManagerArrow();
  }
  bool CanUnlockMainland() const override { return unlock_.CanUnlockMainland(); }

  ReactiveProperty<bool> IsTutorialMainlandMineStarted() const override {
    return progress_.IsTutorialMainlandMineStarted();
  }
  ReactiveProperty<bool> IsTutorialMainlandMineCompleted() const override {
    return progress_.IsTutorialMainlandMineCompleted();
  }
  ReactiveProperty<bool> IsTutorialMainlandMineEnded() const override {
    return progress_.IsTutorialMainlandMineEnded();
  }
  ReactiveProperty<bool> ShowReengagementBubble() const override { return progress_.ShowReengagementBubble(); }
  ReadOnlyProperty<DateTime> LastEngagedTime() const override { return progress_.LastEngagedTime(); }
  ReadOnlyProperty<DateTime> ReengagementPanelLastShownTimestamp() const override {
    return progress_.ReengagementPanelLastShownTimestamp();
  }
  ReadOnlyCollection<int> CollectedRewardsForBlockIds() const override {
    return progress_.CollectedRewardsForBlockIds();
  }
  ReadOnlyProperty<bool> HasAssignedFirstSuperManager() const override {
    return progress_.HasAssignedFirstSuperManager();
  }
  void ResetLastEngagedTime() override { progress_.ResetLastEngagedTime(); }
  void MarkReengagementPanelShown() override { progress_.MarkReengagementPanelShown(); }
  void SetBlockCompletionRewardAsClaimed(int blockId) override { progress_.SetBlockCompletionRewardAsClaimed(blockId); }

 private:
  IMainlandUnlockTutorial& unlock_;
  ISuperFeatureSavegamePersistence& progress_;
  ReadOnlyProperty<bool> featureTutorialActive_;
};

}  // namespace lw
