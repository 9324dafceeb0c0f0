#pragma once

#include <string>

namespace lw {

// What the device remembers about its savegame outside the file, so that a loss can be told from a first start.
class SavegamePreferences {
 public:
  // The id of the savegame that was last loaded. A new player has none.
  static std::string PrefSavegameId();
  static void SetPrefSavegameId(const std::string& id);
  static bool IsNewPlayer() { return PrefSavegameId().empty(); }

  // The version and build that last wrote the file, or "New".
  static std::string LastSaveVersion();
  static void SetLastSaveVersion(const std::string& version);
};

}  // namespace lw
