/*
 * Makes the record of a mine, either bare or with copies of the additive buffs of the first listed
 * mine; an empty list gives the bare record.
 */
#include "savegame/model/mine_savegame_factory.h"

namespace lw {

std::shared_ptr<MineSavegame> MineSavegameFactory::Create(int mineNumber, bool selected) const {
  return std::make_shared<MineSavegame>(MineSavegame{.MineNumber = mineNumber, .Selected = selected});
}

std::shared_ptr<MineSavegame> MineSavegameFactory::CreateNewMineSavegame(const RecordList<MineSavegame>& mines,
                                                                         int mineNumber, bool selected) const {
  std::shared_ptr<MineSavegame> mine = Create(mineNumber, selected);
  if (mines.empty()) return mine;
  for (const auto& buff : mines.front()->BuffCollection.Buffs) {
    // AddRecord makes a new record from *buff; adding the pointer itself would leave both mines
    // sharing one.
    if (buff->Type == BuffType::Additive) AddRecord(mine->BuffCollection.Buffs, *buff);
  }
  return mine;
}

}  // namespace lw
