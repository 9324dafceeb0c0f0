#pragma once

#include <string>
#include <string_view>

#include "engine/container/inject.h"

namespace lw {

class SavegamePath;

// Whether the cloud's copy of the savegame may be written over without the player's word. A start that played anything
// but the whole file (its backup, what read of it or of the backup, a new game after them) holds the cloud's copy,
// which may be the only whole one left, until the player has chosen between it and the device's. The hold is a file
// beside the savegame, written before the file that did not read is set aside, so that it outlasts a kill at any
// moment and every restart until that choice.
class CloudCopyHold {
 public:
  static constexpr const char* FileName = "cloud_copy_held.json";

  LW_INJECT(CloudCopyHold(SavegamePath& path)) : path_(path) {}

  bool Held();
  // The reason goes into the file and the log, for people. A hold that cannot be written holds for this run.
  void Hold(std::string_view why);
  // Once the player has chosen, or the cloud holds nothing to lose.
  void Release();

 private:
  std::string File();

  SavegamePath& path_;
  bool heldHere_ = false;
};

}  // namespace lw
