#pragma once

#include <string>

#include "engine/core/errors.h"
#include "savegame/model/cloud_conflict.h"
#include "utility/promises/promise.h"

namespace lw {

// Asks the player which of two savegames to keep; the choice settles `Choice`. The game level that is current opens
// the panel.
struct OpenSavegameDecisionCommand {
  ConflictContext Context;
  PromiseFacade<ResultAction> Choice;
};

// The choice of a panel that went with its game level (a reload, a change of mine) before the player chose: the
// question stands, and is asked again in the next level.
LW_ERROR(SavegameDecisionDismissedError, Error);

// A login is about to move this device to another account: what the savegame knows of the account that it leaves is
// written to the disk first.
struct DeviceMovingToAccountEvent {
  std::string Account;
};

// The player keeps this device's savegame for `Account`, the one logged in. Once this device holds the cloud's
// authority over it, the server's state that the savegame went with follows it there; without the authority, the next
// login settles the choice.
struct SavegameKeptForAccountEvent {
  std::string Account;
  bool AuthorityTaken = false;
};

// The player's sync has saved the progress to the cloud.
struct CloudSaveSynchronizedEvent {};

// The sync found the player signed out of the platform's game services, or the server did not move the device to the
// platform's account: a panel offers the sign-in, saying why when `Text` does.
struct OpenConnectToPlatformPanelCommand {
  std::string Text;
};

}  // namespace lw
