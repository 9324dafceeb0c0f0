/*
 * Builds a new player's savegame from a default one, filling in the id, the first mine, the start
 * times, the build version and the island's records. The clock is read once, so all the times
 * describe the same moment, some converted to local time and the others left in UTC.
 */
#include "savegame/model/savegame_factory.h"

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/core/random.h"
#include "framework/platform/build_info.h"
#include "savegame/model/mine_savegame_factory.h"
#include "savegame/model/records.h"

namespace lw {
std::shared_ptr<Savegame> SavegameFactory::Create() const {
  constexpr int FirstMine = IMineIdentifierData::CoalMineId;
  const DateTime now = Clock::UtcNow();

  auto savegame = std::make_shared<Savegame>();
  savegame->Id = Random::NewGuid();
  savegame->Mines.push_back(mines_.Create(FirstMine, true));
  // A mine and its progression record are added together, as the consistency enforcer also does
  // for a missing mine.
  AddRecord(savegame->ProgressionSavegames, FirstMine);

  savegame->AppFirstStartedTimeStamp.Time = Clock::ToLocal(now);
  // A local date, as the calendar counts days: the first claim waits for the next local midnight.
  savegame->DailyReward->LastRewardReceivedTimeStamp.Time = Clock::ToLocal(now);
  savegame->PlayWithFriends->GameStartFriendInvitationIncentiveTime.Time = now;
  savegame->PlayerData->InstallTime.Time = now;
  savegame->PlayerData->VersionAtInstall = build_.Version();

  savegame->SuperMineSystemStateSavegame->HighestUnlockedSuperMineId = identity_.FirstMainlandMineId();
  ImpossibleIslandSavegame& island = *savegame->ImpossibleIsland;
  for (const int mineId : identity_.ImpossibleMineIds()) AddRecord(island.ImpossibleMines, mineId);
  // The gates' source may be null; then no gate is added.
  if (gates_) {
    for (const int gateId : gates_->ImpossibleGateIds()) AddRecord(island.ImpossibleGates, gateId);
  }
  return savegame;
}

}  // namespace lw
