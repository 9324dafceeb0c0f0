#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"

namespace lw {

class IBuildInfoProvider;
class IMineIdentifierData;
class IMineSavegameFactory;
struct Savegame;

// The gates that a new player's island starts with: those of the island's table, where the island is bound.
class INewGameIslandGates {
 public:
  virtual ~INewGameIslandGates() = default;
  virtual const std::vector<int>& ImpossibleGateIds() const = 0;
};

// Makes the savegame of a new player: the records' own defaults, plus what depends on the time, the build and the
// tables. The island's gates are those of its table, where the island is bound.
class SavegameFactory {
 public:
  LW_INJECT(SavegameFactory(IMineSavegameFactory& mines, IMineIdentifierData& identity, IBuildInfoProvider& build,
                            const INewGameIslandGates* gates))
      : mines_(mines), identity_(identity), build_(build), gates_(gates) {}

  std::shared_ptr<Savegame> Create() const;

 private:
  IMineSavegameFactory& mines_;
  IMineIdentifierData& identity_;
  IBuildInfoProvider& build_;
  const INewGameIslandGates* gates_;
};

}  // namespace lw
