#include "savegame/model/selected_savegame_service.h"

namespace lw {

MineSavegame& ISelectedSavegameService::SelectedMine() const {
  const std::shared_ptr<MineSavegame> mine = SelectedMineRx().Value();
  if (!mine) throw InvalidOperationError("No mine has been selected yet");
  return *mine;
}

}  // namespace lw
