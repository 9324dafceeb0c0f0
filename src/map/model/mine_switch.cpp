/*
 * Moves the selection in the savegame from the open mine to another and handles what hangs on that
 * change. A switch looks up both records, deselects the open one, tells the subscribers of
 * mineClosed_, selects the target and, if asked, publishes ReloadGameSceneEvent. The same event
 * makes StampMineQuitOnReload write the quit time, while an action given to DoOnNextMine waits for
 * the game state's OnInitialize.
 */
#include "map/model/mine_switch.h"

#include "analytics/milestone_tracking.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "framework/events/game_events.h"
#include "framework/scenes/game_state.h"
#include "map/model/mine_unlock.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "utility/timers/time_utility.h"

namespace lw {

MineSwitchService::MineSwitchService(Savegame& savegame, IMineUnlockService& unlocks, IEventBus& bus)
    : savegame_(savegame), unlocks_(unlocks), bus_(bus) {}

void MineSwitchService::SwitchTo(MineResource mineResource, bool forceReloadMine) {
  SwitchToId(static_cast<int>(mineResource), forceReloadMine);
}

void MineSwitchService::SwitchToMainlandMine(int mineId, bool forceReloadMine) {
  // The unlock adds a record that is not selected, so SwitchToId then finds its target and the
  // open mine is still the one marked.
  if (!unlocks_.MineAlreadyUnlocked(mineId)) unlocks_.UnlockSuperMine(mineId);
  SwitchToId(mineId, forceReloadMine);
  bus_.Publish<SuperMineOpenedEvent>();
}

void MineSwitchService::SwitchToId(int mineId, bool forceReloadMine) {
  const auto open = FindRecord(savegame_.Mines, &MineSavegame::Selected, true);
  const auto target = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  if (!open) throw InvalidOperationError("No mine is selected");
  if (!target) throw InvalidOperationError("The mine " + std::to_string(mineId) + " doesn't exist");

  // When the target is already open, both pointers lead to one record, which is deselected here
  // and selected again below.
  open->Selected = false;
  TimeUtility::MarkPaidUntilNow(open->LastDollarCollectTimestamp.Time);
  // The map model answers by storing the mine's idle rate, which only the game scene knows.
  mineClosed_.OnNext(open->MineNumber);
  target->Selected = true;
  // Comes last, so that whoever rebuilds the scene on this event finds the new selection in the
  // savegame.
  if (forceReloadMine) bus_.Publish<ReloadGameSceneEvent>();
}

NextMineActionService::NextMineActionService(IGameStateProvider& gameState, IDisposer& disposer)
    : gameState_(gameState), disposer_(disposer) {}

void NextMineActionService::DoOnNextMine(Action action) {
  // First() ends the subscription after one initialisation, so an action runs at most once.
  gameState_.OnInitialize().First().Subscribe(disposer_, std::move(action));
}

void StampMineQuitOnReload(IDisposer& owner, Savegame& savegame) {
  GlobalBus().OnEvent<ReloadGameSceneEvent>().Subscribe(
      owner, [&savegame] { savegame.MineQuitTimestamp.Time = Clock::UtcNow(); });
}

void MineTierReachedService::MineTierReached(int mineId, std::optional<std::int64_t> timeToComplete,
                                             std::optional<int> tier) {
  milestones_.MineTierReached(mineId, timeToComplete, tier);
}

}  // namespace lw
