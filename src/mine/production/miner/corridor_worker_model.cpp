/*
 * Runs a miner as a chain of timed states. Enter starts a timer for the new state; when it runs
 * out, HandleState settles what the state has earned and names the next one, which goes back into
 * Enter. Idle has no timer, so the chain rests there until ClickWorker or StartWalking sets it
 * going again.
 */
#include "mine/production/miner/corridor_worker_model.h"

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "mine/production/corridor/corridor_model.h"
#include "savegame/model/mine_records.h"

namespace lw {
namespace {

// So that the miners of a shaft do not march in step.
constexpr double MaxSecondsAfterClick = 0.5;

}  // namespace

CorridorWorkerModel::CorridorWorkerModel(std::shared_ptr<CorridorWorkerSavegame> record, CorridorModel& corridor)
    : record_(std::move(record)), corridor_(corridor) {}

void CorridorWorkerModel::ClickWorker() {
  if (IsIdle()) Enter(CorridorWorkerState::Clicked);
}

void CorridorWorkerModel::StartWalking() {
  if (IsIdle()) Enter(CorridorWorkerState::WalkingFromStorageToStones);
}

void CorridorWorkerModel::SetMiningOutcome(MiningOutcome outcome) {
  outcome_ = outcome;
  // Only Discard hides him; a miner who stashes stays in view.
  visible_.Set(outcome != MiningOutcome::Discard);
}

void CorridorWorkerModel::Enter(CorridorWorkerState state) {
  // The timer comes before the check for an unchanged state: a miner kept at the rock enters
  // WorkingOnStones again and needs a new spell, though nothing is saved or announced for it. Idle
  // is left out because GetStateDelayTime throws for it.
  if (state != CorridorWorkerState::Idle) timer_.Start(GetStateDelayTime(state));
  if (state == state_.Value()) return;
  record_->CorridorWorkerState = state;
  state_.Set(state);
  Publish(CorridorWorkerStateChangedEvent{&corridor_, state});
}

double CorridorWorkerModel::GetStateDelayTime(CorridorWorkerState state) const {
  using enum CorridorWorkerState;
  switch (state) {
    case Clicked: return Random::Range(0.0, MaxSecondsAfterClick);
    case WalkingFromStorageToStones:
    case WalkingFromStonesToStorage: return corridor_.WorkerSecondsOneWayStat().CurrentValue().Value();
    case WorkingOnStones: return corridor_.WorkerSecondsTillCapacityReachedStat().CurrentValue().Value();
    case Idle: break;
  }
  throw ArgumentError("Can't get delay time for state: " + EnumName(state));
}

CorridorWorkerState CorridorWorkerModel::HandleState(CorridorWorkerState state) {
  using enum CorridorWorkerState;
  switch (state) {
    case Clicked: return WalkingFromStorageToStones;
    case WalkingFromStorageToStones: return WorkingOnStones;
    case WorkingOnStones: return FinishMining();
    // The load is in stock before Enter announces Idle, so listeners to that change find it there.
    case WalkingFromStonesToStorage: StoreGold(); return Idle;
    case Idle: break;
  }
  throw ArgumentError("Can't handle state: " + EnumName(state));
}

// A load carried home counts as mined here at the rock, before it reaches the stock. Stash and
// Discard return the state he is already in, which keeps him mining.
CorridorWorkerState CorridorWorkerModel::FinishMining() {
  const double load = corridor_.WorkerCapacityStat().CurrentValue().Value();
  if (outcome_ == MiningOutcome::CarryHome) {
    corridor_.SetGoldMined(corridor_.GoldMined() + load);
    return CorridorWorkerState::WalkingFromStonesToStorage;
  }
  if (outcome_ == MiningOutcome::Stash) stash_.Set(stash_.Value() + load);
  return CorridorWorkerState::WorkingOnStones;
}

void CorridorWorkerModel::StoreGold() {
  const double load = corridor_.WorkerCapacityStat().CurrentValue().Value();
  // Stashed loads travel with the one he carries: two stashed loads of 10 and a carried one of 10
  // are handed over as 30, and the stash starts again at 0.
  if (stash_.Value() > 0) {
    corridor_.AddStashedGold(load + stash_.Value());
    stash_.Set(0);
  } else {
    corridor_.SetGold(corridor_.Gold() + load);
  }
}

}  // namespace lw
