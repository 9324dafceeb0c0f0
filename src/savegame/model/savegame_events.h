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

struct SocialServiceLoggedOutEvent {};
struct OpenSavegameMenuButtonClicked {};

}  // namespace lw
