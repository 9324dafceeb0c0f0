#pragma once

namespace lw {

// The highest levels ever reached in each normal mine, which survive a prestige. All but the first operation concern
// the open mine, and record nothing when that is not a normal one.
class IMineProgressionPersistence {
 public:
  virtual ~IMineProgressionPersistence() = default;

  // Each does nothing when the entry exists.
  virtual void AddMineProgressionSavegame(int mineId) = 0;
  virtual void AddCorridorProgressionSavegame(int tier) = 0;

  // A level below the recorded one is ignored.
  virtual void UpdateCorridorProgressionSavegame(int tier, int level) = 0;
  virtual void UpdateElevator(int level) = 0;
  virtual void UpdateWarehouse(int level) = 0;

  // Without a record a shaft answers 1, the others 0.
  virtual int GetCorridorLvl(int tier) const = 0;
  virtual int GetElevatorLvl() const = 0;
  virtual int GetWarehouseLvl() const = 0;
};

}  // namespace lw
