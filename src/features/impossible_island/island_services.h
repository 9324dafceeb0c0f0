/*
 * Declares the island's small adapters: a wallet that pays for runs with the forge's keys, a
 * forwarder of the unlocked flag, and the developer cheats. They keep no state of their own, only
 * references to services and savegame objects, which therefore have to outlive them. The wallet
 * and the cheats act when called, while the forwarder does its work through a subscription made in
 * its constructor.
 */
#pragma once

#include "engine/container/inject.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/island_persistence.h"
#include "framework/lifetime/disposer.h"

namespace lw {

class IKeyCurrencyPersistence;
class IKeyForgeServerState;
class IMineKeyCostData;
class IRemoteCustomAttributeModel;

// The forge's keys as a run pays them: the balances and prices the forge keeps, spent on its server.
class ForgeKeyWallet final : public Implements<IImpossibleMineKeyWallet> {
 public:
  LW_INJECT(ForgeKeyWallet(const IKeyCurrencyPersistence& keys, const IMineKeyCostData& prices,
                           IKeyForgeServerState& forge, IDisposer& disposer))
      : keys_(keys), prices_(prices), forge_(forge), disposer_(disposer) {}

  ReadOnlyProperty<std::int64_t> Keys(KeyResourceType type) const override;
  // The price of a mine's first run; ReplayCost reads the separate replay price. Both are per key
  // type, so a full price takes one call for each type.
  int FirstCost(int mineId, KeyResourceType type) const override;
  int ReplayCost(int mineId, KeyResourceType type) const override;
  // Resolves to false only when the keys do not suffice. Callers have to handle a rejection
  // separately, since it does not say whether the keys were taken.
  Promise<bool> Spend(int bronze, int silver, int gold) override;

 private:
  const IKeyCurrencyPersistence& keys_;
  const IMineKeyCostData& prices_;
  IKeyForgeServerState& forge_;
  // Bounds the continuations that Spend attaches to the forge's promise.
  IDisposer& disposer_;
};

// Tells the player's attributes whether the island is bought, at load and on purchase.
class UnlockedImpossibleIslandRemoteCustomAttributeService {
 public:
  LW_INJECT(UnlockedImpossibleIslandRemoteCustomAttributeService(ImpossibleIslandPersistence& island,
                                                                 IRemoteCustomAttributeModel& attributes,
                                                                 IDisposer& disposer));
};

class ImpossibleMinesContainer;
class IMineIdentifierData;
class ILogger;

// The island as the developer tools change it (savegame level).
class ImpossibleIslandCheats final : public Implements<ICheatImpossibleIsland> {
 public:
  LW_INJECT(ImpossibleIslandCheats(ImpossibleIslandPersistence& island, ImpossibleMinesContainer& mines,
                                   const IMineIdentifierData& identities, ILogger& logger))
      : island_(island), mines_(mines), identities_(identities), logger_(logger) {}

  void UnlockMineId(int mineId) override;
  // Returns the mine's medal count as read after the change.
  int SetMedals(int mineId, int count) override;
  int GetMedals(int mineId) const override;
  void StartTimer(int mineId) override;
  void FastForwardActiveImpossibleMine(std::int64_t seconds) override;
  // Drops the stored run without going through the completion service, so this call itself grants
  // no reward.
  void EndTimer() override { island_.ClearMine(); }

 private:
  ImpossibleIslandPersistence& island_;
  ImpossibleMinesContainer& mines_;
  const IMineIdentifierData& identities_;
  ILogger& logger_;
};

}  // namespace lw
