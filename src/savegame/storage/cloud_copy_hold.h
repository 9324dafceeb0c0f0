#pragma once

#include <string>
#include <string_view>

#include "engine/container/inject.h"

namespace lw {

class SavegamePath;

// Whether the cloud's copy of the savegame may be written over without the player's word. A start that played anything
// but the whole file (its backup, what read of it or of the backup, a new game after them) holds the cloud's copy,
// which may be the only whole one left, until the player has chosen between it and the device's. The hold is a file
// beside the savegame, on the disk before any savegame file is written or set aside, so that it outlasts a kill at any
// moment and every restart until that choice.
class CloudCopyHold {
 public:
  static constexpr const char* FileName = "cloud_copy_held.json";

  LW_INJECT(CloudCopyHold(SavegamePath& path)) : path_(path) {}

  bool Held();
  // The reason goes into the file and the log, for people. A hold that cannot be written holds for this run, and is
  // written again before the savegame is (Store).
  void Hold(std::string_view why);
  // Throws IoError while this run holds the cloud's copy and the file that says so cannot be written: no savegame may
  // be written before it, since the next start would not know of the hold.
  void Store();
  // Once the player has chosen, or the cloud holds nothing to lose.
  void Release();

 private:
  std::string File();
  void Write();

  SavegamePath& path_;
  bool heldHere_ = false;
  bool stored_ = false;
  std::string why_;
};

}  // namespace lw
