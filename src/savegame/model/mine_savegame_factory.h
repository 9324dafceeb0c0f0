#pragma once

#include "engine/container/inject.h"
#include "savegame/model/mine_records.h"

namespace lw {

class IMineSavegameFactory {
 public:
  virtual ~IMineSavegameFactory() = default;

  // An untouched mine.
  virtual std::shared_ptr<MineSavegame> Create(int mineNumber, bool selected) const = 0;

  // The same, with copies of the additive boosts of the first of the player's mines.
  virtual std::shared_ptr<MineSavegame> CreateNewMineSavegame(const RecordList<MineSavegame>& mines, int mineNumber,
                                                              bool selected) const = 0;
};

class MineSavegameFactory final : public Implements<IMineSavegameFactory> {
 public:
  std::shared_ptr<MineSavegame> Create(int mineNumber, bool selected) const override;
  std::shared_ptr<MineSavegame> CreateNewMineSavegame(const RecordList<MineSavegame>& mines, int mineNumber,
                                                      bool selected) const override;
};

}  // namespace lw
