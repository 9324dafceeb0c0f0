/*
 * Remembers, in memory and in a small file, that the cloud's copy must not be written over yet.
 * Hold sets the memory flag and tries to write the file; Store has to run before a savegame is
 * written and makes up for a failed attempt. Held asks the memory first and then the disk, which
 * is how a hold from an earlier run is found.
 */
#include "savegame/storage/cloud_copy_hold.h"

#include "engine/clock/clock.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "savegame/storage/savegame_path.h"
#include "utility/logging/logger.h"

namespace lw {

std::string CloudCopyHold::File() {
  std::string folder = path_.InternalFolder();
  if (!folder.ends_with('/')) folder += '/';
  return folder + FileName;
}

bool CloudCopyHold::Held() {
  if (heldHere_) return true;
  try {
    // Only the file's presence counts; its content is not read back, so even an empty file holds.
    return files::Exists(File());
  } catch (const std::exception& error) {
    // Without a folder to look in, nothing can be known of an earlier start: the safe answer is that it held.
    Logger("CloudCopyHold").Warning(error, "Whether the cloud's copy is held could not be told; it is held");
    return true;
  }
}

void CloudCopyHold::Hold(std::string_view why) {
  heldHere_ = true;
  // A second hold with another reason is written anew.
  stored_ = false;
  why_ = why;
  Logger logger("CloudCopyHold");
  logger.Info("The cloud's copy of the savegame is kept until the player chooses: {0}", why);
  try {
    Write();
  } catch (const std::exception& error) {
    logger.Warning(error, "The hold on the cloud's copy could not be written yet; no savegame is written before it");
  }
}

void CloudCopyHold::Store() {
  if (!heldHere_ || stored_) return;
  // Not caught here, so that a failure reaches the caller and stops the save.
  Write();
  Logger("CloudCopyHold").Info("The hold on the cloud's copy is written");
}

void CloudCopyHold::Write() {
  const Json note = Json::Object({{"Since", Clock::UtcNow().ToIso()}, {"Why", why_}});
  files::Replace(File(), note.ToString());
  // Reached only when the write did not throw; otherwise Store tries again.
  stored_ = true;
}

void CloudCopyHold::Release() {
  heldHere_ = false;
  stored_ = false;
  Logger logger("CloudCopyHold");
  try {
    const std::string file = File();
    if (!files::Exists(file)) return;
    files::Remove(file);
    logger.Info("The cloud's copy of the savegame is no longer held");
  } catch (const std::exception& error) {
    // The next start asks the player again, which loses nothing.
    logger.Warning(error, "The hold on the cloud's copy could not be removed");
  }
}

}  // namespace lw
