#pragma once

#include "engine/container/inject.h"

namespace lw {

class ILogger;
class IMineIdentifierData;
class IMineProgressionPersistence;
class IMineSavegameFactory;
struct Savegame;

// Repairs what services of the whole run read as soon as the savegame is current, before any savegame level exists: a
// balance, key count or skill point count below 0 becomes 0, and a revealed skill tree that does not exist is left out,
// each with a line. The loading runs it on every savegame it makes current.
void RepairBalances(Savegame& savegame, ILogger& logger);

// Mends what a savegame read from a file holds that no play gives, before it is checked for what a game could be built
// from: a list holds one entry per id (of two the first stays, and an id that the game does not know goes), and a
// mine's number out of its range is brought into it. Each repair is one line; a list's, one line however many entries.
void MendStoredValues(Savegame& savegame, const IMineIdentifierData& identity, ILogger& logger);

// Repairs a savegame as it is constructed, before any feature reads it: adds the normal mines that are missing below
// the highest one, drops a mine's later duplicates, and lifts negative cash, net worth, ore and super cash to 0. All
// but cash, net worth and ore are reported.
class SavegameConsistencyEnforcer {
 public:
  LW_INJECT(SavegameConsistencyEnforcer(Savegame& savegame, IMineIdentifierData& identity,
                                        IMineSavegameFactory& mineFactory, IMineProgressionPersistence& progression,
                                        ILogger& logger));
};

}  // namespace lw
