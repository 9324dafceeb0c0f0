#pragma once

#include <optional>
#include <vector>

#include "mine/economy/throughput.h"

namespace lw {

class IManagerCostData;
class IMineIdentifierData;
class IMineLevelData;

// The game's own tables.
struct PacingTables {
  const IMineIdentifierData& Mines;
  const IMineDataProvider& Data;
  const IMineLevelData& Levels;
  const IManagerCostData& Managers;
  int MaxShafts;
  double IdleFactor;
};

// One more level of an area, or a new shaft.
struct PacedUpgrade {
  ManagerArea Area = ManagerArea::Corridor;
  int Tier = 0;
  double Cost = 0;
  // What the area then moves more, per second.
  double Gain = 0;
};

// A mine reduced to its levels, managers and barrier.
class PacedMine {
 public:
  PacedMine(const PacingTables& tables, int id, int prestigeCount);

  int Id() const { return id_; }
  int PrestigeCount() const { return prestigeCount_; }
  int ShaftCount() const { return static_cast<int>(shafts_.size()); }
  int Level(ManagerArea area) const;

  // An area without a manager works at `byHand` of its pace.
  MineThroughput Throughput(double byHand) const;
  // From building the first shaft until its first load is sold.
  double SecondsToFirstCash() const;

  std::vector<PacedUpgrade> Upgrades(ManagerArea area) const;
  void Buy(const PacedUpgrade& upgrade);

  // The manager for the first place that has none.
  std::optional<double> ManagerCost() const;
  void HireManager();
  int ManagerCount() const { return managedShafts_ + hasElevatorManager_ + hasGroundManager_; }

  // The barrier has a cost once it is reached, and an end time once that is paid.
  std::optional<double> BarrierCost() const;
  std::optional<double> BarrierEnd() const { return barrierEnd_; }
  void PayBarrier(double now);
  void ClearBarrier();

  std::optional<double> PrestigeCost() const;

 private:
  struct Shaft {
    int Level;
    double PerSecond;
    std::optional<PacedUpgrade> Next;
  };

  Shaft ShaftAt(int level, int tier) const;
  bool IsAtBarrier() const;
  std::optional<ManagerArea> NextManagerArea() const;

  const PacingTables* tables_;
  const MineData* data_;
  int id_;
  int prestigeCount_;
  AreaFactors factors_;
  std::vector<Shaft> shafts_;
  int elevatorLevel_ = 1;
  int groundLevel_ = 1;
  int managedShafts_ = 0;
  bool hasElevatorManager_ = false;
  bool hasGroundManager_ = false;
  int barriersCleared_ = 0;
  std::optional<double> barrierEnd_;
};

}  // namespace lw
