/*
 * Drives two debug categories, the key forge and the impossible island, from one container. Forge
 * actions go to the server state or the cheat backend, and failures to start forging or to set
 * keys are logged. Island actions work on the mine held in mineId_, or on the active run, through
 * the cheat interface. Choosing a mine also reloads its medals, so the medal field follows the
 * selection.
 */
#include "devtools/options/impossible_island_options.h"

#include "backend/connections/login.h"
#include "domain/mine_types.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "map/model/mine_unlock.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

constexpr int First = static_cast<int>(MineResource::DarkShores);
constexpr int LastOfTheDistricts = static_cast<int>(MineResource::ImpossibleGateway);
constexpr int Tower = static_cast<int>(MineResource::ImpossibleTower);
// The largest 32-bit int, so the limit matches the int fields that hold the key counts; a double
// represents it exactly.
constexpr double MostKeys = 2147483647;
// What the speed-up to the end leaves of the running key.
constexpr std::int64_t LastSeconds = 5;

}  // namespace

ICheatImpossibleIsland& DebugOptionsImpossibleIslandContainer::Island() {
  return GetRegisteredInstance<ICheatImpossibleIsland>();
}

DebugOptionsImpossibleIslandContainer::DebugOptionsImpossibleIslandContainer(IDisposer& disposer, ILogger& logger)
    : AbstractDebugOptionsContainer("Key Forge"), disposer_(disposer), logger_(logger) {
  AddKeyForgeOptions();
  // Options added from here on belong to the second category, so the forge options must be added
  // before this call and the island options after it.
  StartCategory("Impossible Island");
  AddIslandOptions();
}

void DebugOptionsImpossibleIslandContainer::AddKeyForgeOptions() {
  AddField("KeyType", keyType_).Sorted(0);
  AddField("TotalDurationInSeconds", totalDurationInSeconds_).Sorted(1);
  AddAction("Start", [this] {
    GetRegisteredInstance<IKeyForgeServerState>()
        .StartForgingProcess(keyType_, totalDurationInSeconds_)
        .Then(
            disposer_, [] {},
            [this](const Failure& failure) { logger_.Error("The forging could not start: {0}", failure.Message()); });
  }).Sorted(2);
  AddField("ReductionInSeconds", reductionInSeconds_).Sorted(3);
  AddAction("SpeedUp", [this] { SpeedUpRunningKey(reductionInSeconds_); }).Sorted(4);
  AddAction("SpeedUpToEnd", [] {
    const auto& running = GetRegisteredInstance<IKeyForgeServerState>().RunningProcess().Value();
    // With 125 seconds remaining this takes off 120 and leaves 5, so the key still finishes by its
    // own clock. With nothing running the 0 is never used, as SpeedUpRunningKey then finds no
    // process either.
    SpeedUpRunningKey(running ? (*running)->RemainingSeconds().Value() - LastSeconds : 0);
  }).Sorted(5);
  AddField("BronzeKeys", bronzeKeys_).Within(0, MostKeys).Sorted(6);
  AddField("SilverKeys", silverKeys_).Within(0, MostKeys).Sorted(6);
  AddField("GoldKeys", goldKeys_).Within(0, MostKeys).Sorted(6);
  AddAction("SetKeys", [this] { SetKeys(); }).Sorted(7);
}

void DebugOptionsImpossibleIslandContainer::SpeedUpRunningKey(std::int64_t seconds) {
  // Offline or logged out, the request is dropped silently, before the forge state is looked at.
  if (!GetRegisteredInstance<ILoginService>().IsConnectedAndLoggedIn().Value()) return;
  const auto& running = GetRegisteredInstance<IKeyForgeServerState>().RunningProcess().Value();
  if (running) (*running)->SpeedUp(seconds);
}

void DebugOptionsImpossibleIslandContainer::SetKeys() {
  GetRegisteredInstance<ICheatsKeyForgeBackend>()
      .SetKeys(bronzeKeys_, silverKeys_, goldKeys_)
      .Then(
          disposer_,
          [](const ForgingStateDto& state) { GetRegisteredInstance<IKeyForgeServerStateUpdater>().UpdateState(state); },
          [this](const Failure& failure) { logger_.Error("The keys could not be set: {0}", failure.Message()); });
}

void DebugOptionsImpossibleIslandContainer::AddIslandOptions() {
  AddValue<int>(
      "ImpossibleMineId", [this] { return mineId_; }, [this](int mineId) { SelectMine(mineId); })
      .Sorted(0);
  AddAction("UnlockImpossibleMine", [this] {
    // The cheat unlock runs first; the regular unlock service is asked only if it does not yet
    // count the mine as unlocked, which avoids unlocking it there twice.
    Island().UnlockMineId(mineId_);
    IMineUnlockService& unlocks = GetRegisteredInstance<IMineUnlockService>();
    if (!unlocks.MineAlreadyUnlocked(mineId_)) unlocks.UnlockImpossibleMine(mineId_);
  }).Sorted(1);
  AddField("Medals", medals_).Sorted(2);
  // The field takes over the value the call returns, which need not be the number typed in.
  AddAction("SetMedals", [this] { medals_ = Island().SetMedals(mineId_, medals_); }).Sorted(3);
  AddAction("StartTimer", [this] { Island().StartTimer(mineId_); }).Sorted(20);
  AddAction("ForwardTimer", [this] { Island().FastForwardActiveImpossibleMine(fastForwardSeconds_); }).Sorted(30);
  AddAction("CompleteActiveMine", [] {
    GetRegisteredInstance<IActiveImpossibleMineCompletionService>().CompleteCurrentActiveMine();
  }).Sorted(35);
  AddAction("EndTimer", [] { Island().EndTimer(); }).Sorted(40);
  // Edits the seconds ForwardTimer uses; its positions, starting at 50 in steps of 10, fit between
  // EndTimer at 40 and the switch at 80.
  AddDuration(fastForwardSeconds_, 50, 10);
  AddValue<bool>(
      "OverriderKeySelectorRequirements", [] { return KeySelectorCheat::RequirementsOverridden(); },
      [](bool overridden) { KeySelectorCheat::RequirementsOverridden() = overridden; })
      .Sorted(80);
}

void DebugOptionsImpossibleIslandContainer::SelectMine(int mineId) {
  // The tower is replaced before the range check, whose upper bound still admits it. From First it
  // becomes LastOfTheDistricts and from any other mine First, so the selection wraps round at both
  // ends.
  if (mineId == Tower) mineId = mineId_ == First ? LastOfTheDistricts : First;
  // An id outside the range leaves both the mine and its medals as they were.
  if (mineId < First || mineId > Tower) return;
  mineId_ = mineId;
  // Must follow the assignment, because the medals are read for mineId_.
  RefreshMedals();
}

void DebugOptionsImpossibleIslandContainer::RefreshMedals() {
  medals_ = Island().GetMedals(mineId_);
}

}  // namespace lw
