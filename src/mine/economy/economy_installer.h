#pragma once

namespace lw {

class Container;

// The economy's bindings. The application makes them phase by phase; tests and tools take what they need.

// The tables, which last for the whole run. They need nothing else.
void InstallEconomyTables(Container& project);

// Before the open mine is chosen: one that this game has no data for, such as a past event's, stays stored but closed.
void CloseMinesWithoutData(Container& game);
// Begins reading the tables of every kind of mine that the savegame holds, which the closed mines' models ask for a
// few frames later, beside the build.
void ReadMineDataAhead(Container& game);

// For one game scene. The level holds the Savegame, the open mine's record (also as a shared pointer) and its CashType.
// First the open mine's area data and sprites, the bonus tree with its base nodes, and the balances; then the models.
void InstallOpenMine(Container& game);
void InstallEconomyModels(Container& game);

}  // namespace lw
