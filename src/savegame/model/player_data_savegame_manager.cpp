/*
 * Follows the login's backend id and appends each id that is neither blank nor already listed to
 * the player data of the savegame.
 */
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

void PlayerDataSavegameManager::SaveBackendId(const std::string& id) {
  std::vector<std::string>& ids = savegame_.PlayerData->AssociatedBackendIds;
  // Trim serves only the test for blank: the id is compared and stored as it came.
  if (!Trim(id).empty() && std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

}  // namespace lw
