#include "savegame/model/cloud_conflict.h"

#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"

namespace lw {

const std::string& IdOf(const Savegame& savegame) {
  return savegame.Id;
}

std::optional<std::string> LastBackendIdOf(const Savegame& savegame) {
  const std::vector<std::string>& ids = savegame.PlayerData->AssociatedBackendIds;
  return ids.empty() ? std::nullopt : std::optional<std::string>(ids.back());
}

bool IsReadableSavegameVersion(int version) {
  return version <= Savegame::CurrentVersion;
}

}  // namespace lw
