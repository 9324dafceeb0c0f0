#pragma once

#include "domain/mine_progression.h"
#include "engine/container/inject.h"

namespace lw {

class IMineIdentifierData;
class ISelectedSavegameService;
struct MineProgressionSavegame;
struct Savegame;

// Keeps the highest levels in the savegame's progression records. What an older savegame lacks is added when needed.
class MineProgressionPersistence final : public Implements<IMineProgressionPersistence> {
 public:
  LW_INJECT(MineProgressionPersistence(Savegame& savegame, IMineIdentifierData& mines,
                                       ISelectedSavegameService& selected));

  void AddMineProgressionSavegame(int mineId) override { RecordOf(mineId); }
  void AddCorridorProgressionSavegame(int tier) override { UpdateCorridorProgressionSavegame(tier, 1); }

  void UpdateCorridorProgressionSavegame(int tier, int level) override;
  void UpdateElevator(int level) override;
  void UpdateWarehouse(int level) override;

  int GetCorridorLvl(int tier) const override;
  int GetElevatorLvl() const override;
  int GetWarehouseLvl() const override;

 private:
  // Null for a mine that is not a normal one.
  MineProgressionSavegame* RecordOf(int mineId) const;
  MineProgressionSavegame* SelectedRecord() const;

  Savegame& savegame_;
  const IMineIdentifierData& mines_;
  const ISelectedSavegameService& selected_;
};

}  // namespace lw
