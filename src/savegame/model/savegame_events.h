#pragma once

#include <memory>

#include "savegame/model/load_error.h"

namespace lw {

struct Savegame;

// A load has been asked for; and its text has passed the version check.
struct SavegameLoadedEvent {};
struct SavegameIdReceivedEvent {};

// The server's savegame has arrived, or the reason why it has not.
struct ServerSavegameLoadedEvent {
  explicit ServerSavegameLoadedEvent(std::shared_ptr<Savegame> remote)
      : RemoteSavegame(std::move(remote)),
        ErrorReason(RemoteSavegame ? LoadErrorReason::NoError : LoadErrorReason::Unknown) {}
  explicit ServerSavegameLoadedEvent(LoadErrorReason reason) : ErrorReason(reason) {}

  bool Successful() const { return ErrorReason == LoadErrorReason::NoError; }

  std::shared_ptr<Savegame> RemoteSavegame;
  LoadErrorReason ErrorReason;
};

// Writes the savegame now, where saving is allowed: for a change that must not be lost to a crash.
struct SaveSavegameNowCommand {};

// A save has failed, as on a full disk, after the last one that succeeded: what changed since is in memory alone. Said
// once, and again only after a save has succeeded in between.
struct SavegameNotSavedEvent {
  // The savegame has grown longer than a start reads, rather than the disk being full: the file keeps its last save.
  bool TooLarge = false;
};
// After a failure, every file of the savegame has been written whole again, the last of them just now: what the
// savegame held at that moment outlives a kill.
struct SavegameSavedAgainEvent {};

struct SocialServiceLoggedOutEvent {};
struct OpenSavegameMenuButtonClicked {};

}  // namespace lw
