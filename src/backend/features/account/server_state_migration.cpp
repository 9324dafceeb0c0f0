/*
 * Decides which backend account a savegame belongs to and has the server's state follow when that
 * changes. A login can give the savegame its first account, and the event that it was kept for
 * another one starts a move. The move is a pending call whose request is noted as text, so a later
 * start can resume it with the same steps. Nothing is saved or asked before the game scene is
 * built; an account that arrives earlier waits until then.
 */
#include "backend/features/account/server_state_migration.h"

#include <algorithm>
#include <utility>

#include "backend/connections/login.h"
#include "backend/features/account/account_events.h"
#include "backend/features/account/cloud_save.h"
#include "backend/features/server_state_interfaces.h"
#include "engine/json/mapping.h"
#include "engine/json/read_text.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "savegame/model/cloud_conflict.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/model/service_records.h"
#include "utility/logging/logger.h"

namespace lw {

bool IsOutOfReach(const SavegameAccountInRun& account) {
  // The first check matters because two empty optionals compare equal. A savegame naming "A" in a
  // run that made "N" and still plays "N" is out of reach; if the run is logged in as "A" by now,
  // it is not.
  return account.MadeForTheDevice && account.MadeForTheDevice == account.First &&
         OptionalId(account.Named) != account.First && OptionalId(account.Named) != account.Current &&
         !account.MovePending;
}

bool StateMoveWaitsFor(const Savegame& savegame, const std::string& account) {
  return AwaitsStateMoveTo(savegame, ServerStateMigration::Call, account);
}

ServerStateMigration::ServerStateMigration(BackendIdOfLogin& logins, PendingServerCalls& calls,
                                           ICloudSaveBackend& cloud, PlayerDataSavegame& player,
                                           ISavegameSaving& saving, IServerStateRequests& server, IEventBus& bus,
                                           ILogger& logger, IDisposer& disposer)
    : logins_(logins),
      calls_(calls),
      cloud_(cloud),
      player_(player),
      saving_(saving),
      server_(server),
      bus_(bus),
      logger_(logger),
      disposer_(disposer),
      stored_(!player.ServerStateBackendId.empty()) {
  // The id passed in is ignored: the savegame takes the first id of the run, which may differ from
  // the current one.
  logins.CurrentBackendId().Subscribe(disposer_, [this](const OptionalId&) { TakeTheDevicesAccount(); });
  bus.OnEvent<DeviceMovingToAccountEvent>().Subscribe(disposer_,
                                                      [this](const DeviceMovingToAccountEvent&) { StoreTheAccount(); });
  bus.OnEvent<SavegameKeptForAccountEvent>().Subscribe(disposer_, [this](const SavegameKeptForAccountEvent& kept) {
    // Only with the authority taken does the state move now. Otherwise the player is told that it
    // has not moved yet, and only if there is something to move.
    if (kept.AuthorityTaken) return FollowTo(kept.Account);
    if (WouldMoveTo(kept.Account)) SayLater();
  });
  // Saving and settling, which the game allows once its scene is first built.
  bus.OnEvent<GameSceneInitializedEvent>().First().Subscribe(disposer_, [this] {
    // Set before FollowTo is called below, which would otherwise put the account back to wait.
    // Resume comes first, so that a move noted earlier is taken up before a new one is considered.
    sceneBuilt_ = true;
    Resume();
    if (const std::optional<std::string> account = std::exchange(waiting_, std::nullopt)) FollowTo(*account);
  });
}

void ServerStateMigration::TakeTheDevicesAccount() {
  const OptionalId first = logins_.FirstBackendIdOfRun();
  if (!first || !IsBackendPlayerId(*first)) return;
  const std::string& named = player_.ServerStateBackendId;
  const SavegameAccountInRun account{.Named = named,
                                     .First = first,
                                     .MadeForTheDevice = logins_.MadeForTheDevice(),
                                     .Current = logins_.CurrentBackendId().Value(),
                                     .MovePending = calls_.IsPending(Call)};
  // A savegame that names an account keeps it, unless that account is out of reach.
  if (!named.empty() && !IsOutOfReach(account)) return;
  player_.ServerStateBackendId = *first;
  // The new name is only in memory so far; StoreTheAccount writes it when a move of the device is
  // announced.
  stored_ = false;
}

void ServerStateMigration::StoreTheAccount() {
  if (stored_ || !sceneBuilt_ || player_.ServerStateBackendId.empty()) return;
  // A save that fails leaves the flag false, so the next announcement tries again.
  stored_ = saving_.SaveNow();
}

bool ServerStateMigration::WouldMoveTo(const std::string& account) const {
  const std::string& previous = player_.ServerStateBackendId;
  return !previous.empty() && previous != account && !calls_.IsPending(Call);
}

void ServerStateMigration::FollowTo(const std::string& account) {
  if (!WouldMoveTo(account)) return;
  // A copy, not a reference: the field is overwritten below, while the request still needs the old
  // id.
  const std::string previous = player_.ServerStateBackendId;
  if (!sceneBuilt_) {
    // A later account replaces one that is already waiting, so only the last choice is followed.
    waiting_ = account;
    return;
  }
  // An id of unknown form is not sent to the server. The savegame just takes the new account, so
  // this branch is not reached again for the old id.
  if (!IsBackendPlayerId(previous)) {
    logger_.Warning("The savegame's server state belongs to an id of no known form; it stays where it is");
    player_.ServerStateBackendId = account;
    return;
  }
  const MigrateServerStateRequest move{.OldPlayFabId = previous, .NewPlayFabId = account};
  logger_.Info("The savegame is kept for {0}: the server's state of {1} follows it", account, previous);
  // The new account lands in the save that notes the call.
  player_.ServerStateBackendId = account;
  calls_.Make<bool>(disposer_, Call, ToJsonText(move), Steps(move)).Handle(disposer_, [this](const Failure&) {
    SayLater();
  });
}

// An answer that does not read leaves the state where it may be: the next move asked finds it moved or moves it, once.
ServerCallSteps<bool> ServerStateMigration::Steps(const MigrateServerStateRequest& move) {
  // Holds its own copy of the old id, because the savegame names the new account while the call is
  // pending.
  const auto giveBack = [this, previous = move.OldPlayFabId] { player_.ServerStateBackendId = previous; };
  return {.Ask = [this, move] { return cloud_.DoServerMigration(move.OldPlayFabId, move.NewPlayFabId); },
          .Apply =
              [this, move, giveBack](const std::optional<bool>& moved) {
                // No readable answer gives the old account back, so WouldMoveTo is true again the
                // next time the savegame is kept for the new one.
                if (!moved) return giveBack();
                if (*moved) {
                  logger_.Info("The server's state of {0} is {1}'s now", move.OldPlayFabId, move.NewPlayFabId);
                  // The state kept by the server is now that of the old account, so it is
                  // requested again.
                  return server_.AskAgain();
                }
                // The old account is not given back here: the savegame stays with the new one, and
                // the same move is not asked again.
                logger_.Warning("The server declined to move the state of {0} to {1}", move.OldPlayFabId,
                                move.NewPlayFabId);
                SayDeclined();
              },
          .Undo = giveBack};
}

void ServerStateMigration::Resume() {
  calls_.Resume<bool>(disposer_, Call, [this](const std::string& text) -> std::optional<ServerCallSteps<bool>> {
    const std::optional<MigrateServerStateRequest> read = ReadNote<MigrateServerStateRequest>(text);
    // A note that does not read, or that holds an id of unknown form, yields no steps, so no
    // request is built from it.
    if (!read) return std::nullopt;
    const MigrateServerStateRequest& move = *read;
    if (!IsBackendPlayerId(move.OldPlayFabId) || !IsBackendPlayerId(move.NewPlayFabId)) return std::nullopt;
    return Steps(move);
  });
}

void ServerStateMigration::SayDeclined() {
  bus_.Publish(
      AlertEvent{ScriptLocalization::ServerStateNotMovedHeadline(), ScriptLocalization::ServerStateNotMovedDeclined()});
}

void ServerStateMigration::SayLater() {
  bus_.Publish(
      AlertEvent{ScriptLocalization::ServerStateNotMovedHeadline(), ScriptLocalization::ServerStateNotMovedYet()});
}

}  // namespace lw
