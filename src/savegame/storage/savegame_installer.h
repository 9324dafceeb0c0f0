#pragma once

namespace lw {

class Container;
struct SavegameFolders;

// Binds the savegame's holder, factories, savers and loading service in the project level. The rest of the loading
// pipeline lives in a level of its own, out of everyone's reach.
void InstallSavegameSystem(Container& project, SavegameFolders folders);

// In a level that has a Savegame, binds each of its root's records as `Record&`, each list of records as
// `RecordList<Record>&`, and the state that lives as long as the savegame does.
void InstallSavegameRecords(Container& level);

}  // namespace lw
