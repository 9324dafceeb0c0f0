/*
 * Connects the mines' medals with what they earn: a total over the island, gates that become ready
 * at a cost in medals, the milestone of each gate building, and the items of the tiers. The models
 * expose their state as read-only properties and keep it current through subscriptions made in
 * their constructors. Gate progress lives in the saved records, to which the models hold
 * references, so those records must outlive them.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/island_mines.h"
#include "features/impossible_island/island_persistence.h"
#include "framework/lifetime/disposer.h"

namespace lw {

// Forward declarations suffice here, as these types are used by reference only; the source file
// includes their definitions.
class IConsumableItemModelPool;
class IConsumableSpriteService;
class IMineIdentifierData;

// The island's medals: the sum of every mine's best (savegame level).
class ImpossibleIslandMedalsModel final : public Implements<IImpossibleIslandMedalsModel> {
 public:
  LW_INJECT(ImpossibleIslandMedalsModel(const IImpossibleMinesContainer& mines, IDisposer& disposer));

  ReadOnlyProperty<int> TotalMedalsEarnedAmount() const override { return total_; }

 private:
  const IImpossibleMinesContainer& mines_;
  // Derived from the mines and never saved; it is written only by the constructor's sum.
  ReactiveProperty<int> total_;
};

// A gate's super manager: ready once the medals reach the gate's cost, also at once on load.
class ImpossibleIslandRewardModel final : public Implements<IImpossibleIslandRewardModel> {
 public:
  LW_INJECT(ImpossibleIslandRewardModel(ImpossibleRewardPersistence& gate, const IImpossibleIslandMedalsModel& medals,
                                        const IImpossibleGatesData& gates, IDisposer& owner));

  // The gate's id, by which the container looks the model up; the item that the gate gives is
  // RewardItemId.
  int RewardId() const override { return gate_.GateId(); }
  bool IsRewardEnabled() const override { return enabled_; }
  int MedalsToUnlock() const override { return cost_; }
  // Read straight from the saved record, so there is no second copy to keep in step.
  ReadOnlyProperty<ImpossibleRewardState> CurrentRewardState() const override { return gate_.State(); }
  void UnlockReward() override;
  int RewardItemId() const override { return itemId_; }

 private:
  ImpossibleRewardPersistence& gate_;
  // This and the next two values are read from the tables once, at construction; a later change of
  // the tables does not reach them.
  bool enabled_;
  int cost_;
  int itemId_;
};

// Holds one reward model per gate for lookup by id and for walking through them in order.
class ImpossibleGatesContainer final : public Implements<IImpossibleGatesContainer> {
 public:
  // Only the gates of the tables, in their order.
  LW_INJECT(ImpossibleGatesContainer(ImpossibleIslandPersistence& island, const IImpossibleGatesData& gates,
                                     Factory<ImpossibleIslandRewardModel(ImpossibleRewardPersistence&)> makeGate));

  const std::vector<IImpossibleIslandRewardModel*>& Gates() const override { return order_; }
  IImpossibleIslandRewardModel& GetRewardModelForId(int gateId) const override;

 private:
  // Plain pointers to models made by the factory; the container does not delete them.
  std::vector<IImpossibleIslandRewardModel*> order_;
};

// A gate building's milestone, from its district's last mine and its reward (made per gate by the map's island).
class ImpossibleIslandGateModel final : public Implements<IImpossibleIslandGateModel> {
 public:
  LW_INJECT(ImpossibleIslandGateModel(int gateId, ImpossibleIslandPersistence& island,
                                      const IImpossibleIslandGatesConfig& config, const IMineIdentifierData& mines,
                                      IDisposer& disposer));

  int GateId() const override { return gateId_; }
  ReadOnlyProperty<MilestoneStates> MilestoneState() const override { return state_; }

  // Depends on its arguments alone, so the rule can be checked without building a model.
  static MilestoneStates StateOf(bool enabled, int lastMineMedals, ImpossibleRewardState reward);

 private:
  int gateId_;
  // Stays at this value when the gate has no record, its district has no mines, or the last mine
  // has no record.
  ReactiveProperty<MilestoneStates> state_{MilestoneStates::LockedArea};
};

// The items of the mines' tiers (game level).
class ImpossibleMineRewardService final : public Implements<IImpossibleMineRewardService> {
 public:
  LW_INJECT(ImpossibleMineRewardService(const IImpossibleMinesRewardData& rewards, IConsumableItemModelPool& items,
                                        const IConsumableSpriteService& sprites, IImpossibleMinesContainer& mines,
                                        IUnlockNextImpossibleMineService& next));

  std::vector<int> GetRewardIds(int mineId, int tier) const override;
  std::optional<std::string> GetRewardSprite(int itemId) const override;
  std::optional<std::string> GetRewardDescriptionText(int itemId) const override;
  // Null when the pool has no such item; the sprite, the description and the giving of a reward
  // all start from this lookup.
  IConsumable* GetConsumableForRewardId(int itemId) const override;
  // True only if the item was received by this call.
  bool GiveRewardById(int itemId) override;
  // Stores the run's medals and time in its mine, then lets the next mine open; it gives none of
  // the tier items.
  void RewardMedals(const ActiveImpossibleMineEndData& endData) override;

 private:
  const IImpossibleMinesRewardData& rewards_;
  IConsumableItemModelPool& items_;
  const IConsumableSpriteService& sprites_;
  IImpossibleMinesContainer& mines_;
  IUnlockNextImpossibleMineService& next_;
};

}  // namespace lw
