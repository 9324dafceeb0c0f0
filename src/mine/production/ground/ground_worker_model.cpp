/*
 * Runs a worker's trip as a chain of timed steps: when the timer expires, the work of the finished
 * step is done and the next one begins. Ore goes from the ground's stock into the worker's record
 * and from there to the warehouse. Waiting is the one state that starts no timer, so a trip begins
 * only through StartWalkingToElevator.
 */
#include "mine/production/ground/ground_worker_model.h"

#include <algorithm>

#include "mine/bonus/bonus_tree.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/ground/warehouse_model.h"
#include "savegame/model/mine_records.h"

namespace lw {

GroundWorkerModel::GroundWorkerModel(std::shared_ptr<GroundWorkerSavegame> record, GroundModel& ground,
                                     const IBonusTree& bonuses)
    : record_(std::move(record)),
      ground_(ground),
      resourceMultiplier_(bonuses.At(BonusNodeType::GroundWorkerResourceMultiplier)) {}

void GroundWorkerModel::StartWalkingToElevator() {
  if (State() == GroundWorkerState::Waiting) Enter(GroundWorkerState::WalkingToElevator, SecondsOneWay());
}

double GroundWorkerModel::GoldLoaded() const {
  return record_->CurrentLoadGold;
}

double GroundWorkerModel::LoadingAmount() const {
  // With 30 in stock and a capacity of 50 he would take 30. With nothing in stock he takes 0,
  // loads for 0 seconds and walks back empty.
  return std::min(ground_.GoldStored(), ground_.CapacityStat().CurrentValue().Value());
}

double GroundWorkerModel::SecondsTillLoaded() const {
  return LoadingAmount() / ground_.LoadingPerSecondStat().CurrentValue().Value();
}

double GroundWorkerModel::SecondsTillUnloaded() const {
  // The load already contains the bonus, so it is divided out again. If he took 60 with a
  // multiplier of 3, he carries 180, and at 10 per second he unloads in 6 seconds, as long as 60
  // took to load.
  return GoldLoaded() / ground_.LoadingPerSecondStat().CurrentValue().Value() / ResourceMultiplier();
}

double GroundWorkerModel::SecondsOneWay() const {
  return ground_.SecondsOneWayStat().CurrentValue().Value();
}

double GroundWorkerModel::ResourceMultiplier() const {
  return resourceMultiplier_.CompleteBonusFactor().Value();
}

void GroundWorkerModel::SetState(GroundWorkerState state) {
  // The record comes first, so that those who are told of the change find the new state in it.
  record_->GroundWorkerState = state;
  state_.Set(state);
  Publish(GroundWorkerStateChangedEvent{this, state});
}

void GroundWorkerModel::Enter(GroundWorkerState state, double seconds) {
  SetState(state);
  timer_.Start(seconds);
}

void GroundWorkerModel::HandleTimerExpired() {
  using enum GroundWorkerState;
  switch (State()) {
    case WalkingToElevator: return Enter(Loading, SecondsTillLoaded());
    // The load is booked before the state changes, since the view reads GoldLoaded as soon as it
    // hears of the new state.
    case Loading: HandleLoading(); return Enter(WalkingToHouse, SecondsOneWay());
    case WalkingToHouse: return Enter(Unloading, SecondsTillUnloaded());
    default: HandleUnloading(); return SetState(Waiting);
  }
}

void GroundWorkerModel::HandleLoading() {
  // Worked out afresh, since others may have taken ore meanwhile. If two load from a stock of 80
  // with a capacity of 50, the first gets 50 and the second 30. The stock loses this plain amount,
  // while the bonus goes to the load alone.
  const double amount = LoadingAmount();
  record_->CurrentLoadGold += amount * ResourceMultiplier();
  ground_.SetGoldStored(ground_.GoldStored() - amount);
}

void GroundWorkerModel::HandleUnloading() {
  ground_.Warehouse().Deliver(GoldLoaded());
  if (GoldLoaded() > 0) Publish(GroundWorkerUnloadedResourceEvent{GoldLoaded()});
  // Cleared last, because the delivery and the event both read it.
  record_->CurrentLoadGold = 0;
}

}  // namespace lw
