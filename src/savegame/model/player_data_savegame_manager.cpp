#include "savegame/model/player_data_savegame_manager.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"

namespace lw {

PlayerDataSavegameManager::PlayerDataSavegameManager(Savegame& savegame, IBackendIdProvider* login, IDisposer& disposer)
    : savegame_(savegame) {
  if (!login) return;
  login->CurrentBackendId().Subscribe(disposer, [this](const std::optional<std::string>& id) {
    if (id) SaveBackendId(*id);
  });
}

// A later account takes the server's state only when the player keeps the savegame for it (the cloud save's
// migration). A savegame of an earlier version takes the account of its first login here, and so moves no state of
// an account that it may have left long ago.
void PlayerDataSavegameManager::SaveBackendId(const std::string& id) {
  if (Trim(id).empty()) return;
  PlayerDataSavegame& player = *savegame_.PlayerData;
  if (std::ranges::find(player.AssociatedBackendIds, id) == player.AssociatedBackendIds.end())
    player.AssociatedBackendIds.push_back(id);
  if (player.ServerStateBackendId.empty()) player.ServerStateBackendId = id;
}

}  // namespace lw
