#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "domain/mine_types.h"

namespace lw {

// The rows of the level tables. Prices are without a mine's difficulty. The tables hold tens of thousands of rows, so
// the whole numbers, which are small, take 16 bits and lie with the flag after the doubles.
struct CorridorRow {
  double Cost = 0;
  double GainPerSecondPerWorker = 0;
  double CapacityPerWorker = 0;
  std::int16_t NumberOfWorkers = 0;
  std::int16_t WorkerWalkingSpeedPerSecond = 0;
  bool BigUpdate = false;

  bool operator==(const CorridorRow&) const = default;
};

struct ElevatorRow {
  double Cost = 0;
  double Speed = 0;
  double Capacity = 0;
  double LoadingPerSecond = 0;
  bool BigUpdate = false;

  bool operator==(const ElevatorRow&) const = default;
};

struct GroundRow {
  double Cost = 0;
  double CapacityPerWorker = 0;
  double LoadingPerSecond = 0;
  std::int16_t NumberOfWorkers = 0;
  std::int16_t WorkerWalkingSpeedPerSecond = 0;
  bool BigUpdate = false;

  bool operator==(const GroundRow&) const = default;
};

static_assert(sizeof(CorridorRow) == 32 && sizeof(GroundRow) == 32);

struct MineRegionRow {
  int FromTier = 0;
  int ToTier = 0;
  double Cost = 0;
  double BuildTimeInSeconds = 0;
  int SecondsReducedPerVideoWatched = 0;
  int MaxNumberOfVideosPerHour = 0;
  double BarrierSkipCostFactor = 1;
};

class Table;

// The levels of one area in one kind of mine. Only shafts have tiers; the other areas have just tier 1.
template <class Row>
class AreaImporter {
 public:
  // Reads the kind's table of the area ("Corridor", "Elevator" or "Ground") and, for normal mines, its rewards.
  AreaImporter(MineType kind, std::string area);
  // Reads the given levels, without rewards.
  AreaImporter(std::string area, const Table& levels, int maxLevel);

  int MaxLevel() const { return maxLevel_; }
  // A level out of range is clamped; the first on either side is logged.
  const Row& At(int level, int tier = 1) const;

  int NextBigUpgrade(int level, int tier = 1) const;
  int LastBigUpgrade(int level, int tier = 1) const;
  double SuperCashGain(int level, int prestigeLevel, int tier = 1) const;

 private:
  int Clamp(int level) const;

  using Tiers = std::vector<std::vector<Row>>;  // a negative price marks a level that the table skips

  static Tiers ReadTiers(const Table& levels, int maxLevel);

  std::string area_;
  int maxLevel_;
  // Shared with every other importer whose table holds the same levels, as several kinds of mine have alike.
  std::shared_ptr<const Tiers> tiers_;
  std::map<int, double> rewards_;
  mutable bool exceedingMaxLogged_ = false;
  mutable bool exceedingMinLogged_ = false;
};

using CorridorImporter = AreaImporter<CorridorRow>;
using ElevatorImporter = AreaImporter<ElevatorRow>;
using GroundImporter = AreaImporter<GroundRow>;

// The regions of one kind of mine.
class MineRegionImporter {
 public:
  explicit MineRegionImporter(MineType kind);

  const MineRegionRow& At(int region) const;
  int MaxOrder() const;
  int OrderOf(int tier) const;

 private:
  std::map<int, MineRegionRow> regions_;
};

// All the tables of one kind of mine.
struct AreaImporters {
  explicit AreaImporters(MineType kind);

  CorridorImporter Corridor;
  ElevatorImporter Elevator;
  GroundImporter Ground;
  MineRegionImporter Regions;
};

}  // namespace lw
