#pragma once

#include <cstdint>
#include <optional>

#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "framework/events/event_bus.h"

namespace lw {

class IGameStateProvider;
class IMilestoneTrackingService;
class IMineUnlockService;
struct Savegame;

// How features other than the map change the open mine. Without a reload only the savegame changes, and the switch
// takes effect when the game scene is next built.
class IMineSwitchService {
 public:
  virtual ~IMineSwitchService() = default;

  // To the mine whose id is the resource's value. Throws InvalidOperationError, and changes nothing, when that has no
  // record or no mine is open.
  virtual void SwitchTo(MineResource mineResource, bool forceReloadMine) = 0;
  // Unlocks the super mine first, if need be.
  virtual void SwitchToMainlandMine(int mineId, bool forceReloadMine) = 0;

  // The id of each mine that a switch closes, before the next one is selected.
  virtual Observable<int> MineClosedObservable() const = 0;
};

class MineSwitchService final : public Implements<IMineSwitchService> {
 public:
  LW_INJECT(MineSwitchService(Savegame& savegame, IMineUnlockService& unlocks, IEventBus& bus));

  void SwitchTo(MineResource mineResource, bool forceReloadMine) override;
  void SwitchToMainlandMine(int mineId, bool forceReloadMine) override;
  Observable<int> MineClosedObservable() const override { return mineClosed_; }

 private:
  void SwitchToId(int mineId, bool forceReloadMine);

  Savegame& savegame_;
  IMineUnlockService& unlocks_;
  IEventBus& bus_;
  Subject<int> mineClosed_;
};

// Waits until the next game scene has been built, so that something can be announced in the mine where the player
// lands.
class INextMineActionService {
 public:
  virtual ~INextMineActionService() = default;

  // The action outlives the present scene, so it must not refer to anything of it.
  virtual void DoOnNextMine(Action action) = 0;
  template <class Event>
  void PublishOnNextMine(Event event) {
    DoOnNextMine([event = std::move(event)] { GlobalBus().Publish(event); });
  }
};

class NextMineActionService final : public Implements<INextMineActionService> {
 public:
  LW_INJECT(NextMineActionService(IGameStateProvider& gameState, IDisposer& disposer));

  void DoOnNextMine(Action action) override;

 private:
  const IGameStateProvider& gameState_;
  IDisposer& disposer_;
};

// Notes in the savegame when the game scene is left, until `owner` ends.
void StampMineQuitOnReload(IDisposer& owner, Savegame& savegame);

// For the mines that pay rewards in tiers.
class IMineTierReachedService {
 public:
  virtual ~IMineTierReachedService() = default;
  virtual void MineTierReached(int mineId, std::optional<std::int64_t> timeToComplete, std::optional<int> tier) = 0;
};

class MineTierReachedService final : public Implements<IMineTierReachedService> {
 public:
  LW_INJECT(MineTierReachedService(IMilestoneTrackingService& milestones)) : milestones_(milestones) {}

  void MineTierReached(int mineId, std::optional<std::int64_t> timeToComplete, std::optional<int> tier) override;

 private:
  IMilestoneTrackingService& milestones_;
};

}  // namespace lw
