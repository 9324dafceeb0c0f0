#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"

namespace lw {

struct Savegame;

// What the backend's login tells the savegame.
class IBackendIdProvider {
 public:
  virtual ~IBackendIdProvider() = default;

  // Absent while the player is not logged in.
  virtual ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const = 0;
};

// Notes in the savegame every backend id that it has been used with. Without a login there is nothing to note.
class PlayerDataSavegameManager {
 public:
  LW_INJECT(PlayerDataSavegameManager(Savegame& savegame, IBackendIdProvider* login, IDisposer& disposer));

 private:
  void SaveBackendId(const std::string& id);

  Savegame& savegame_;
};

}  // namespace lw
