#pragma once

namespace lw {

class Container;
struct SavegameFolders;

// Binds the savegame's holder, factories, savers and loading service in the project level. The rest of the loading
// pipeline lives in a level of its own, out of everyone's reach.
void InstallSavegameSystem(Container& project, SavegameFolders folders);

// Binds the current savegame and its records in a savegame level, which keeps them alive.
void InstallCurrentSavegame(Container& level);

}  // namespace lw
