#include "devtools/options/impossible_island_options.h"

#include "domain/mine_types.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "map/model/mine_unlock.h"

namespace lw {
namespace {

constexpr int First = static_cast<int>(MineResource::DarkShores);
constexpr int LastOfTheDistricts = static_cast<int>(MineResource::ImpossibleGateway);
constexpr int Tower = static_cast<int>(MineResource::ImpossibleTower);

}  // namespace

ICheatImpossibleIsland& DebugOptionsImpossibleIslandContainer::Island() {
  return GetRegisteredInstance<ICheatImpossibleIsland>();
}

DebugOptionsImpossibleIslandContainer::DebugOptionsImpossibleIslandContainer()
    : AbstractDebugOptionsContainer("Impossible Island") {
  AddValue<int>(
      "ImpossibleMineId", [this] { return mineId_; }, [this](int mineId) { SelectMine(mineId); })
      .Sorted(0);
  AddAction("UnlockImpossibleMine", [this] {
    Island().UnlockMineId(mineId_);
    IMineUnlockService& unlocks = GetRegisteredInstance<IMineUnlockService>();
    if (!unlocks.MineAlreadyUnlocked(mineId_)) unlocks.UnlockImpossibleMine(mineId_);
  }).Sorted(1);
  AddField("Medals", medals_).Sorted(2);
  AddAction("SetMedals", [this] { medals_ = Island().SetMedals(mineId_, medals_); }).Sorted(3);
  AddAction("StartTimer", [this] { Island().StartTimer(mineId_); }).Sorted(20);
  AddAction("ForwardTimer", [this] { Island().FastForwardActiveImpossibleMine(fastForwardSeconds_); }).Sorted(30);
  AddAction("CompleteActiveMine", [] {
    GetRegisteredInstance<IActiveImpossibleMineCompletionService>().CompleteCurrentActiveMine();
  }).Sorted(35);
  AddAction("EndTimer", [] { Island().EndTimer(); }).Sorted(40);
  AddDuration(fastForwardSeconds_, 50, 10);
}

void DebugOptionsImpossibleIslandContainer::SelectMine(int mineId) {
  if (mineId == Tower) mineId = mineId_ == First ? LastOfTheDistricts : First;
  if (mineId < First || mineId > Tower) return;
  mineId_ = mineId;
  RefreshMedals();
}

void DebugOptionsImpossibleIslandContainer::RefreshMedals() {
  medals_ = Island().GetMedals(mineId_);
}

}  // namespace lw
