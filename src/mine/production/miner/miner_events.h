/*
 * Tells listeners which shaft's miner changed state, but not which miner it was.
 */
#pragma once

#include "domain/mine_states.h"

namespace lw {

class CorridorModel;

struct CorridorWorkerStateChangedEvent {
  CorridorModel* Corridor = nullptr;
  CorridorWorkerState State = CorridorWorkerState::Idle;
};

}  // namespace lw
