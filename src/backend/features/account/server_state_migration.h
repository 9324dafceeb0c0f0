#pragma once

#include <optional>
#include <string>

#include "backend/features/account/account_connections.h"
#include "backend/settling/pending_server_calls.h"
#include "engine/container/inject.h"

namespace lw {

class BackendIdOfLogin;
class ICloudSaveBackend;
class IEventBus;
class ILogger;
class ISavegameSaving;
class IServerStateRequests;
struct PlayerDataSavegame;
struct Savegame;

// What the run knows of the account that a savegame names.
struct SavegameAccountInRun {
  // The account that the savegame names.
  std::string Named;
  // The device's own account, the first that the run logged in with.
  OptionalId First;
  // The account that the run made for the device, which the server had none for.
  OptionalId MadeForTheDevice;
  OptionalId Current;
  // Whether a move of the savegame's state to another account waits for its answer.
  bool MovePending = false;
};

// The savegame's account is beyond the device's reach: the server had no account for the device, so the run made its
// first one (the server lost the savegame's account, or the device left it); the savegame names neither that one nor
// the one logged in now (a cloud savegame's); and no move of its state is under way. Its state can follow it nowhere.
bool IsOutOfReach(const SavegameAccountInRun& account);

// Whether `savegame` was kept for `account` and the move of its state there waits for its answer: the player has
// chosen it.
bool StateMoveWaitsFor(const Savegame& savegame, const std::string& account);

// Savegame level. When the player keeps this savegame for another account than the one whose server-kept state goes
// with it (a login moved the device to the platform's account, and the player kept the device's progress:
// SavegameKeptForAccountEvent), that state follows it there through "migrateServerState". The move changes what the
// server keeps, so it is a pending server call: the new account is noted in the savegame, in the save that notes the
// call, before the server is asked. A move that never ran gives the old account back, so that the next login that keeps
// the savegame asks again; one whose answer was lost is asked again at the next start. A move that the server declines
// is final, and said.
//
// A savegame that names no account yet, new or of an earlier version, takes the device's own: the account that the run
// logged in with first, also where the run moved on before this savegame heard of a login. It is written to the disk
// before a login moves the device to another account (DeviceMovingToAccountEvent): a kill after the move would
// otherwise leave a savegame that names none, which would take the account moved to and leave the state behind. Where
// the server had no account for the device and the run made one, the savegame's account is beyond the device's reach:
// the savegame takes the new account as it is, and nothing is asked.
class ServerStateMigration final {
 public:
  static constexpr auto Call = "migrateServerState";

  LW_INJECT(ServerStateMigration(BackendIdOfLogin& logins, PendingServerCalls& calls, ICloudSaveBackend& cloud,
                                 PlayerDataSavegame& player, ISavegameSaving& saving, IServerStateRequests& server,
                                 IEventBus& bus, ILogger& logger, IDisposer& disposer));

  // The savegame is kept for `account`: the state of the account that it went with moves there, unless it is that one.
  void FollowTo(const std::string& account);

 private:
  // Whether keeping the savegame for `account` moves its state: it goes with another, and no move is under way.
  bool WouldMoveTo(const std::string& account) const;
  void TakeTheDevicesAccount();
  void StoreTheAccount();
  ServerCallSteps<bool> Steps(const MigrateServerStateRequest& move);
  void Resume();
  void SayDeclined();
  void SayLater();

  BackendIdOfLogin& logins_;
  PendingServerCalls& calls_;
  ICloudSaveBackend& cloud_;
  PlayerDataSavegame& player_;
  ISavegameSaving& saving_;
  IServerStateRequests& server_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  bool sceneBuilt_ = false;
  // Kept for this account before the game could save the note: asked once it can.
  std::optional<std::string> waiting_;
  // Whether the account that the savegame goes with is on the disk.
  bool stored_ = false;
};

}  // namespace lw
