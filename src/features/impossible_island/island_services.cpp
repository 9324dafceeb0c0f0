/*
 * Connects the island to the key forge, the player's attributes and the developer tools. Balances,
 * prices and payments are passed through to the forge, and a payment's outcome comes back as a
 * promise. The island's unlocked flag is forwarded through a subscription tied to the disposer.
 * The cheats write mine states, medals and the stored run directly, without spending keys.
 */
#include "features/impossible_island/island_services.h"

#include "domain/mine_identifier.h"
#include "features/impossible_island/forge/key_forge_calls.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/impossible_island/island_mines.h"
#include "features/impossible_island/island_persistence.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {

ReadOnlyProperty<std::int64_t> ForgeKeyWallet::Keys(KeyResourceType type) const {
  return keys_.GetKeys(type);
}

int ForgeKeyWallet::FirstCost(int mineId, KeyResourceType type) const {
  return prices_.GetKeyCost(mineId).Of(type);
}

int ForgeKeyWallet::ReplayCost(int mineId, KeyResourceType type) const {
  return prices_.GetReplayKeyCost(mineId).Of(type);
}

// The forge has already applied what the server said. Too few keys is the server's answer; any other failure leaves
// open whether it took them, and is passed on.
Promise<bool> ForgeKeyWallet::Spend(int bronze, int silver, int gold) {
  // Three outcomes leave this chain: true once the keys are consumed, false on a shortage, and a
  // rejection that carries the original failure.
  return forge_.ConsumeKeys(bronze, silver, gold)
      .ThenSelect(disposer_, [](Unit) { return true; })
      .TryToCatch(disposer_, [](const Failure& failure) {
        return IsNotEnoughKeys(failure) ? Promise<bool>::Resolved(false) : Promise<bool>::Rejected(failure);
      });
}

UnlockedImpossibleIslandRemoteCustomAttributeService::UnlockedImpossibleIslandRemoteCustomAttributeService(
    ImpossibleIslandPersistence& island, IRemoteCustomAttributeModel& attributes, IDisposer& disposer) {
  island.IsUnlocked().Subscribe(disposer,
                                [&attributes](bool unlocked) { attributes.SetUnlockedImpossibleIsland(unlocked); });
}

void ImpossibleIslandCheats::UnlockMineId(int mineId) {
  // The check stands before every write, so a wrong id leaves states and run as they were.
  if (!identities_.IsImpossibleMine(mineId)) return logger_.Warning("The mine {0} is no impossible mine", mineId);
  // The order of the mines is the order of their ids. With ids 101, 102 and 103, unlocking 102
  // sets 101 to Unlocked and 102 to Active, and does not touch 103.
  for (IImpossibleMineModel* mine : mines_.Mines()) {
    if (mine->Id() < mineId) mine->SetState(ImpossibleMineState::Unlocked);
  }
  mines_.GetMineForId(mineId).SetState(ImpossibleMineState::Active);
  // Clearing first lets the cheat replace a run that is already going.
  island_.ClearMine();
  island_.StartMine(mineId);
}

int ImpossibleIslandCheats::SetMedals(int mineId, int count) {
  ImpossibleMineModel& mine = mines_.Model(mineId);
  mine.SetMedals(count);
  // Read back from the model, so the caller gets the count it now holds.
  return mine.MedalsEarned().Value();
}

int ImpossibleIslandCheats::GetMedals(int mineId) const {
  return mines_.GetMineForId(mineId).MedalsEarned().Value();
}

// The selected mine's run: one of no impossible mine would be dropped at the next load.
void ImpossibleIslandCheats::StartTimer(int mineId) {
  if (!identities_.IsImpossibleMine(mineId)) return logger_.Warning("The mine {0} is no impossible mine", mineId);
  island_.ClearMine();
  island_.StartMine(mineId);
}

void ImpossibleIslandCheats::FastForwardActiveImpossibleMine(std::int64_t seconds) {
  // The pointer is null while no run is stored, and the call then does nothing.
  if (ActiveImpossibleMinePersistence* run = island_.ActiveMine().Value()) run->FastForward(seconds);
}

}  // namespace lw
