/*
 * Declares the model that offers the mainland's saved progress as observable values and accepts
 * changes through a few methods, with the savegame record behind it.
 */
#pragma once

#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

struct SuperFeatureSavegame;

// The mainland's first-time progress and reminders over their record, which every change reaches at once.
class SuperFeatureSavegamePersistenceModel final : public Implements<AbstractModel, ISuperFeatureSavegamePersistence> {
 public:
  // The record is kept by reference and written on later changes, so it must outlive the model.
  LW_INJECT(SuperFeatureSavegamePersistenceModel(SuperFeatureSavegame& record));

  ReactiveProperty<bool> IsTutorialMainlandMineStarted() const override { return started_; }
  ReactiveProperty<bool> IsTutorialMainlandMineCompleted() const override { return completed_; }
  ReactiveProperty<bool> IsTutorialMainlandMineEnded() const override { return ended_; }
  ReactiveProperty<bool> ShowReengagementBubble() const override { return bubble_; }
  ReadOnlyProperty<DateTime> LastEngagedTime() const override { return lastEngaged_; }
  ReadOnlyProperty<DateTime> ReengagementPanelLastShownTimestamp() const override { return panelShown_; }
  ReadOnlyCollection<int> CollectedRewardsForBlockIds() const override { return claimedBlocks_; }
  // Holds the value that the record had at construction; it is a constant and does not follow
  // later changes of the record.
  ReadOnlyProperty<bool> HasAssignedFirstSuperManager() const override { return assignedFirst_; }

  void ResetLastEngagedTime() override;
  void MarkReengagementPanelShown() override;
  void SetBlockCompletionRewardAsClaimed(int blockId) override;
  // Sets the flag without a condition; the handler of StartSuperMineEvent calls it only while the
  // flag is still false.
  void StartMainlandMine() { started_.Set(true); }

 private:
  void FollowFirstSuperMine();

  SuperFeatureSavegame& record_;
  // Loaded from the record at construction, then written back to it by subscriptions.
  ReactiveProperty<bool> started_, completed_, ended_, bubble_;
  ReactiveProperty<DateTime> lastEngaged_, panelShown_;
  ReactiveCollection<int> claimedBlocks_;
  ReadOnlyProperty<bool> assignedFirst_;
};

}  // namespace lw
