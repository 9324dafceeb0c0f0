/*
 * Works out how much ore each area moves per second, from the figures of its tables at a level and
 * the bonus factors on them. The three functions scale capacity, loading and speed, then hand them
 * to the header's formulas. MineThroughput compares three such rates to find the slowest.
 */
#include "mine/economy/throughput.h"

#include <algorithm>

namespace lw {

double CorridorThroughput(const MineData& mine, int level, int tier, const AreaFactors& factors) {
  const ICorridorData& shaft = mine.CorridorData;
  const ICorridorWorkerData& miner = mine.CorridorWorkerData;
  const double length = CorridorLength(shaft.StartLength(), shaft.MaxLength(), level, shaft.MaxLevel());
  const double capacity = miner.Capacity(level, tier) * factors.Capacity;
  const double oneWay = length / (miner.WalkingSpeedPerSecond(level, tier) * factors.Speed);
  // Uses the capacity with its bonus, so a bigger load also takes longer to mine. With 100
  // capacity, 10 mined per second and 5 seconds one way, a turn lasts 20 seconds and brings 5 per
  // second; doubled capacity gives 200 / 30, about 6.7.
  const double mining = capacity / (miner.GainPerSecond(level, tier) * factors.Loading);
  return capacity / MinerSecondsOneTurn(oneWay, mining) * shaft.NumberOfWorkers(level, tier);
}

double ElevatorThroughput(const MineData& mine, int level, int corridorCount, const AreaFactors& factors) {
  const IElevatorData& elevator = mine.ElevatorData;
  return ElevatorTransportPerSecond(elevator.Capacity(level) * factors.Capacity,
                                    elevator.LoadingPerSecond(level) * factors.Loading,
                                    elevator.SpeedInTiersPerSecond(level) * factors.Speed, corridorCount);
}

double GroundThroughput(const MineData& mine, int level, const AreaFactors& factors) {
  const IGroundWorkerData& worker = mine.GroundWorkerData;
  const double oneWay = mine.GroundData.GroundLength() / (worker.WalkingSpeedPerSecond(level) * factors.Speed);
  const double perWorker = GroundWorkerTransportPerSecond(worker.Capacity(level) * factors.Capacity,
                                                          worker.LoadingPerSecond(level) * factors.Loading, oneWay);
  return perWorker * mine.GroundData.NumberOfWorkers(level);
}

double MineThroughput::Rate() const {
  return std::min({Corridors, Elevator, Ground});
}

ManagerArea MineThroughput::Bottleneck() const {
  // Rates of 8, 5 and 5 fail this test, and the next one then picks the elevator.
  if (Corridors <= Elevator && Corridors <= Ground) return ManagerArea::Corridor;
  return Elevator <= Ground ? ManagerArea::Elevator : ManagerArea::Ground;
}

}  // namespace lw
