/*
 * Keeps the first-time progress, the reminder times and the claimed blocks in reactive members and
 * copies their changes into the savegame record. The constructor loads the members from the
 * record, connects them back to it, and only then listens to the mine events that move the
 * progress on. Changes must go through the members, since a direct write to the record does not
 * reach them.
 */
#include "features/mainland/super_mines/super_feature_persistence.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "savegame/model/mainland_records.h"

namespace lw {
namespace {

// Writes every value of the property into the field.
template <class T>
void WriteThrough(IDisposer& owner, const ReactiveProperty<T>& property, T& field) {
  // The field is captured by reference, so it must outlive the subscription, which is tied to the
  // owner.
  property.Subscribe(owner, [&field](const T& value) { field = value; });
}

}  // namespace

SuperFeatureSavegamePersistenceModel::SuperFeatureSavegamePersistenceModel(SuperFeatureSavegame& record)
    : record_(record),
      started_(record.HasStartedSuperMine),
      completed_(record.HasCompletedSuperMine),
      ended_(record.HasEndedSuperMine),
      bubble_(record.ShowReengagementBubble),
      lastEngaged_(record.LastEngagedTimestamp.Time),
      panelShown_(record.ReengagementPanelLastShownTimestamp.Time),
      claimedBlocks_(record.CollectedRewardsForBlockIds),
      assignedFirst_(ReadOnlyProperty<bool>::Constant(record.HasAssignedFirstSuperManager)) {
  WriteThrough(Disposer(), started_, record_.HasStartedSuperMine);
  WriteThrough(Disposer(), completed_, record_.HasCompletedSuperMine);
  WriteThrough(Disposer(), ended_, record_.HasEndedSuperMine);
  WriteThrough(Disposer(), bubble_, record_.ShowReengagementBubble);
  WriteThrough(Disposer(), lastEngaged_, record_.LastEngagedTimestamp.Time);
  WriteThrough(Disposer(), panelShown_, record_.ReengagementPanelLastShownTimestamp.Time);
  claimedBlocks_.ObserveAdd().Subscribe(Disposer(), [this](const CollectionItem<int>& added) {
    record_.CollectedRewardsForBlockIds.push_back(added.Value);
  });
  claimedBlocks_.ObserveRemove().Subscribe(Disposer(), [this](const CollectionItem<int>& removed) {
    auto& stored = record_.CollectedRewardsForBlockIds;
    // Removes one match and ignores a missing id: taking 2 from 1, 2, 2 leaves 1, 2.
    if (const auto found = std::ranges::find(stored, removed.Value); found != stored.end()) stored.erase(found);
  });
  FollowFirstSuperMine();
}

void SuperFeatureSavegamePersistenceModel::FollowFirstSuperMine() {
  // The first super mine leads the player through: started, then every objective done, then ended after that.
  Subscribe<StartSuperMineEvent>([this] {
    if (!started_.Value()) StartMainlandMine();
  });
  Subscribe<SuperMineRewardUnlockedEvent>([this](const SuperMineRewardUnlockedEvent& reached) {
    // The reward pointer may be null, and only the tier that reports itself as the maximum
    // completes the mine.
    if (!completed_.Value() && reached.MainlandMineRewardModel && reached.MainlandMineRewardModel->IsMaxEventReward())
      completed_.Set(true);
  });
  Subscribe<MainlandMineEndedEvent>([this] {
    // A mine that ends before the last reward was reached leaves this false; a later end can still
    // set it.
    if (!ended_.Value() && completed_.Value()) ended_.Set(true);
  });
}

void SuperFeatureSavegamePersistenceModel::ResetLastEngagedTime() {
  lastEngaged_.Set(Clock::UtcNow());
  bubble_.Set(false);
}

void SuperFeatureSavegamePersistenceModel::MarkReengagementPanelShown() {
  panelShown_.Set(Clock::UtcNow());
}

// Adding to the collection is enough, as its add handler appends the id to the record.
void SuperFeatureSavegamePersistenceModel::SetBlockCompletionRewardAsClaimed(int blockId) {
  claimedBlocks_.Add(blockId);
}

}  // namespace lw
