#pragma once

namespace lw {

// Opens the objectives of an island mine at the game's level, so that they outlast the panel that asked for them.
struct OpenImpossibleMineObjectivesCommand {
  int MineId = 0;
};

}  // namespace lw
