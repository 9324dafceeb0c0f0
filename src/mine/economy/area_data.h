#pragma once

namespace lw {

// What one mine's areas are like at each level. Prices and barrier times carry the mine's difficulty. A level outside
// 1..MaxLevel is answered as the nearest one; an unknown tier, region or prestige count throws KeyNotFoundError.
// The game level binds those of the open mine; IMineDataProvider has those of every mine.

class IUpgradableData {
 public:
  virtual ~IUpgradableData() = default;

  virtual int MaxLevel() const = 0;
  // The price of that one level. A shaft's level 1 is the price of building it; the other areas ignore the tier.
  virtual double Cost(int level, int tier) const = 0;
};

// A big upgrade is a milestone level. NextBigUpgrade is the first above the level, or -1; LastBigUpgrade is the last
// at or below it, or 1.
class ICorridorData : public IUpgradableData {
 public:
  virtual int NumberOfWorkers(int level, int tier) const = 0;
  virtual int StartLength() const = 0;
  virtual int MaxLength() const = 0;

  virtual bool IsBigUpgrade(int level, int tier) const = 0;
  virtual int NextBigUpgrade(int level, int tier) const = 0;
  virtual int LastBigUpgrade(int level, int tier) const = 0;
  virtual double SuperCashGain(int tier, int level, int prestigeLevel) const = 0;
};

// One miner.
class ICorridorWorkerData {
 public:
  virtual ~ICorridorWorkerData() = default;

  virtual double GainPerSecond(int level, int tier) const = 0;
  virtual double Capacity(int level, int tier) const = 0;
  virtual int WalkingSpeedPerSecond(int level, int tier) const = 0;
};

// What the elevator and the ground have in common: there is one of each.
class ISingleAreaData : public IUpgradableData {
 public:
  virtual double Cost(int level) const = 0;
  double Cost(int level, int) const final { return Cost(level); }

  virtual bool IsBigUpgrade(int level) const = 0;
  virtual int NextBigUpgrade(int level) const = 0;
  virtual int LastBigUpgrade(int level) const = 0;
  virtual double SuperCashGain(int level, int prestigeLevel) const = 0;
};

class IElevatorData : public ISingleAreaData {
 public:
  virtual double Capacity(int level) const = 0;
  virtual double SpeedInTiersPerSecond(int level) const = 0;
  virtual double LoadingPerSecond(int level) const = 0;
};

class IGroundData : public ISingleAreaData {
 public:
  virtual int NumberOfWorkers(int level) const = 0;
  virtual int GroundLength() const = 0;
};

// One ground worker.
class IGroundWorkerData {
 public:
  virtual ~IGroundWorkerData() = default;

  virtual double Capacity(int level) const = 0;
  virtual int WalkingSpeedPerSecond(int level) const = 0;
  virtual double LoadingPerSecond(int level) const = 0;
};

// The regions of shafts, counted from 1, each behind its barrier. The shafts in front of them all are region 0.
class IMineRegionData {
 public:
  virtual ~IMineRegionData() = default;

  virtual int MaxOrder() const = 0;
  virtual int OrderOf(int tier) const = 0;
  virtual int FromTier(int region) const = 0;
  virtual int ToTier(int region) const = 0;

  // The barrier in front of the region.
  virtual double Cost(int region) const = 0;
  virtual double BuildTimeInSeconds(int region) const = 0;
  virtual int SecondsReducedPerVideoWatched(int region) const = 0;
  virtual int MaxNumberOfVideosPerHour(int region) const = 0;
  virtual double BarrierSkipCostFactor(int region) const = 0;
};

class IMineDifficultyProvider {
 public:
  virtual ~IMineDifficultyProvider() = default;

  // The factors on prices and on barrier times.
  virtual double Difficulty() const = 0;
  virtual double TimeDifficulty() const = 0;
  // The factor on a shaft level's price. It eases in over the first shaft's first ten levels, and is never below 1.
  virtual double GetScaledDifficulty(int level, int tier) const;

 protected:
  // The ramp itself, from 1 at the first shaft's level 1 to the difficulty at level 10, in either direction.
  static double EasedDifficulty(double difficulty, int level, int tier);
};

// The event mine's factors, which follow the current event. Where none is bound, the event mine has no data.
class IEventMineDifficultyProvider : public IMineDifficultyProvider {};

// All of the above for one mine.
struct MineData {
  const ICorridorData& CorridorData;
  const ICorridorWorkerData& CorridorWorkerData;
  const IMineRegionData& MineRegionData;
  const IElevatorData& ElevatorData;
  const IGroundData& GroundData;
  const IGroundWorkerData& GroundWorkerData;
  const IMineDifficultyProvider& Difficulty;
};

class IMineDataProvider {
 public:
  virtual ~IMineDataProvider() = default;

  virtual bool MineDataExistsForMineId(int mineId) const = 0;
  // Throws KeyNotFoundError for a mine without data.
  virtual const MineData& operator[](int mineId) const = 0;
};

class ITierData {
 public:
  virtual ~ITierData() = default;

  // The most shafts that a mine can have.
  virtual int MaxCountTiers() const = 0;
};

}  // namespace lw
