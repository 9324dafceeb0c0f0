/*
 * Turns the medals of the mines into gate rewards and hands out the items of the mines' tiers. The
 * end of a run enters through RewardMedals, which stores the result in the mine and opens the next
 * one; the changed medals then raise the island's total, and the total makes gates ready.
 * UnlockReward takes a ready gate to its last state. The gate building's milestone is derived
 * separately, from the same saved records.
 */
#include "features/impossible_island/island_medals.h"

#include <fmt/core.h>

#include <algorithm>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "items/items_interfaces.h"
#include "items/owned_once.h"
#include "localization/script_localization.h"
#include "utility/logging/logger.h"

namespace lw {

ImpossibleIslandMedalsModel::ImpossibleIslandMedalsModel(const IImpossibleMinesContainer& mines, IDisposer& disposer)
    : mines_(mines) {
  // The total is summed anew on each change instead of adding a difference, so no earlier values
  // need to be kept: mines with 3, 2 and 0 medals give 5.
  auto sum = [this] {
    int total = 0;
    for (const IImpossibleMineModel* mine : mines_.Mines()) total += mine->MedalsEarned().Value();
    total_.Set(total);
  };
  for (const IImpossibleMineModel* mine : mines_.Mines()) mine->MedalsEarned().Subscribe(disposer, sum);
  // Sets the total without waiting for a change, also when there are no mines to subscribe to.
  sum();
}

ImpossibleIslandRewardModel::ImpossibleIslandRewardModel(ImpossibleRewardPersistence& gate,
                                                         const IImpossibleIslandMedalsModel& medals,
                                                         const IImpossibleGatesData& gates, IDisposer& owner)
    : gate_(gate),
      enabled_(gates.IsGateEnabled(gate.GateId())),
      cost_(gates.GetMedalCostToUnlock(gate.GateId())),
      itemId_(gates.GetGateReward(gate.GateId()).RewardItemId) {
  // Only a Locked gate moves, so a reward already unlocked is not made ready a second time. With a
  // cost of 10, a total of 9 leaves the gate Locked and 10 makes it ReadyToUnlock; a lower total
  // later would not lock it again.
  medals.TotalMedalsEarnedAmount().Subscribe(owner, [this](int total) {
    if (total >= cost_ && gate_.State().Value() == ImpossibleRewardState::Locked)
      gate_.State().Set(ImpossibleRewardState::ReadyToUnlock);
  });
}

// Does nothing for a gate that is still Locked or already Unlocked, so a repeated call has no
// effect. It changes the saved state only and gives no item.
void ImpossibleIslandRewardModel::UnlockReward() {
  if (gate_.State().Value() == ImpossibleRewardState::ReadyToUnlock) gate_.State().Set(ImpossibleRewardState::Unlocked);
}

ImpossibleGatesContainer::ImpossibleGatesContainer(
    ImpossibleIslandPersistence& island, const IImpossibleGatesData& gates,
    Factory<ImpossibleIslandRewardModel(ImpossibleRewardPersistence&)> makeGate) {
  for (const int gateId : gates.ImpossibleGateIds()) {
    // A gate of the tables without a saved record is left out, and GetRewardModelForId then throws
    // for its id.
    if (ImpossibleRewardPersistence* gate = island.GateRecord(gateId)) order_.push_back(&makeGate.Create(*gate));
  }
}

IImpossibleIslandRewardModel& ImpossibleGatesContainer::GetRewardModelForId(int gateId) const {
  const auto found = std::ranges::find(order_, gateId, &IImpossibleIslandRewardModel::RewardId);
  if (found == order_.end()) throw KeyNotFoundError(fmt::format("The island has no gate {}", gateId));
  return **found;
}

// The order of the checks matters. A disabled gate is a LockedArea whatever was earned, and
// without a medal in the last mine even an unlocked reward shows as NotReached. Locked and
// ReadyToUnlock both end as Reached: an enabled gate with 2 medals and a ready reward gives
// Reached.
MilestoneStates ImpossibleIslandGateModel::StateOf(bool enabled, int lastMineMedals, ImpossibleRewardState reward) {
  if (!enabled) return MilestoneStates::LockedArea;
  if (lastMineMedals <= 0) return MilestoneStates::NotReached;
  if (reward == ImpossibleRewardState::Unlocked) return MilestoneStates::ReachedAndHired;
  return MilestoneStates::Reached;
}

ImpossibleIslandGateModel::ImpossibleIslandGateModel(int gateId, ImpossibleIslandPersistence& island,
                                                     const IImpossibleIslandGatesConfig& config,
                                                     const IMineIdentifierData& mines, IDisposer& disposer)
    : gateId_(gateId) {
  // The gate's id serves as the district's id too, and the district's last mine is the last of
  // this list, so the list's order decides which mine the gate waits for.
  const std::vector<int> district = mines.GetImpossibleMinesForDistrictId(gateId);
  ImpossibleMinePersistence* lastMine = district.empty() ? nullptr : island.MineRecord(district.back());
  ImpossibleRewardPersistence* gate = island.GateRecord(gateId);
  // Without a mine or a record there is nothing to watch, and the milestone keeps its initial
  // LockedArea.
  if (!lastMine || !gate) return;
  const bool enabled = config.IsGateEnabled(gateId);
  CombineLatest(lastMine->MedalsEarned(), gate->State(), [enabled](int medals, ImpossibleRewardState reward) {
    return StateOf(enabled, medals, reward);
  }).Subscribe(disposer, [this](MilestoneStates state) { state_.Set(state); });
}

ImpossibleMineRewardService::ImpossibleMineRewardService(const IImpossibleMinesRewardData& rewards,
                                                         IConsumableItemModelPool& items,
                                                         const IConsumableSpriteService& sprites,
                                                         IImpossibleMinesContainer& mines,
                                                         IUnlockNextImpossibleMineService& next)
    : rewards_(rewards), items_(items), sprites_(sprites), mines_(mines), next_(next) {}

std::vector<int> ImpossibleMineRewardService::GetRewardIds(int mineId, int tier) const {
  std::vector<int> ids;
  for (const auto& [itemId, amount] : rewards_.GetRewardsForTier(mineId, tier).RewardAmountsById) ids.push_back(itemId);
  return ids;
}

IConsumable* ImpossibleMineRewardService::GetConsumableForRewardId(int itemId) const {
  IConsumableItem* item = items_.GetConsumableItem(itemId);
  return item ? &item->Consumable() : nullptr;
}

std::optional<std::string> ImpossibleMineRewardService::GetRewardSprite(int itemId) const {
  // An unknown item is answered before the sprite service is asked; an empty sprite name counts as
  // no sprite.
  if (!GetConsumableForRewardId(itemId)) return std::nullopt;
  std::string sprite = sprites_.GetConsumableSprite(itemId);
  if (sprite.empty()) return std::nullopt;
  return sprite;
}

std::optional<std::string> ImpossibleMineRewardService::GetRewardDescriptionText(int itemId) const {
  // A dynamic_cast of a null pointer gives null, so one check covers both an unknown item and one
  // that has no name.
  const auto* named = dynamic_cast<const INamedConsumable*>(GetConsumableForRewardId(itemId));
  if (!named || named->LocalizationKey().empty()) return std::nullopt;
  return ScriptLocalization::Get(named->LocalizationKey());
}

bool ImpossibleMineRewardService::GiveRewardById(int itemId) {
  IConsumable* item = GetConsumableForRewardId(itemId);
  if (!item) return false;
  // Must come before Receive. Both refusals return false, but only this one is logged.
  if (IsOwnedAlready(*item)) {
    Logger("ImpossibleIsland").Error("The island's reward {0} is owned already; it is not given again", item->Name());
    return false;
  }
  item->Receive(ConsumableContext::ImpossibleMineReward);
  return true;
}

void ImpossibleMineRewardService::RewardMedals(const ActiveImpossibleMineEndData& endData) {
  // A run without a time is not rewarded and does not open the next mine.
  if (!endData.SecondsPassed) return;
  // The result is true for a run that beat no record as well, so a slow replay still reaches
  // UnlockNextMine, which changes only a Hidden mine.
  if (mines_.GetMineForId(endData.MineId).TryRewardActiveMine(endData.TotalMedalsEarned, *endData.SecondsPassed))
    next_.UnlockNextMine(endData.MineId);
}

}  // namespace lw
