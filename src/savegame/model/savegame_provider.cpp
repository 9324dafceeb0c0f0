/*
 * Gives the current savegame as a reference, which stays valid only while something still owns
 * that savegame.
 */
#include "savegame/model/savegame_provider.h"

#include "engine/core/errors.h"

namespace lw {

Savegame& ISavegameProvider::Current() const {
  const std::shared_ptr<lw::Savegame> current = Savegame().Value();
  if (!current) throw InvalidOperationError("No savegame has been loaded yet");
  return *current;
}

}  // namespace lw
