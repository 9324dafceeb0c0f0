#pragma once

#include "domain/manager_types.h"
#include "mine/economy/area_data.h"

namespace lw {

// The formulas behind every per-second figure: the open mine's stats, idle cash and the pacing player all use these.

constexpr double CorridorLength(double startLength, double maxLength, int level, int maxLevel) {
  return startLength + (level - 1.0) / maxLevel * maxLength;
}

// A miner walks to the rock, fills up and walks back.
constexpr double MinerSecondsOneTurn(double secondsOneWay, double secondsTillCapacityReached) {
  return 2 * secondsOneWay + secondsTillCapacityReached;
}

constexpr double ElevatorTransportPerSecond(double capacity, double loadingPerSecond, double speed, int corridorCount) {
  return capacity / (2 * capacity / loadingPerSecond + 2 * (corridorCount + 1) / speed);
}

constexpr double GroundWorkerTransportPerSecond(double capacity, double loadingPerSecond, double secondsOneWay) {
  return capacity / (2 * secondsOneWay + 2 * capacity / loadingPerSecond);
}

// The bonuses on an area's workers, or on the elevator.
struct AreaFactors {
  double Capacity = 1;
  double Loading = 1;  // in a shaft: mining
  double Speed = 1;
};

// What an area moves per second at a level, when it never waits.
double CorridorThroughput(const MineData& mine, int level, int tier, const AreaFactors& factors);
double ElevatorThroughput(const MineData& mine, int level, int corridorCount, const AreaFactors& factors);
double GroundThroughput(const MineData& mine, int level, const AreaFactors& factors);

// The three areas of a mine. The slowest sets the mine's rate.
struct MineThroughput {
  double Rate() const;
  // Of equally slow areas, the one that the ore reaches first.
  ManagerArea Bottleneck() const;

  double Corridors = 0;
  double Elevator = 0;
  double Ground = 0;
};

}  // namespace lw
