#pragma once

#include <string>

#include "domain/mine_states.h"
#include "mine/production/visuals/worker_tint.h"

namespace lw {

// Where a miner walks, and how he moves.
struct CorridorWorkerAnimConfig {
  // The rarity of his tool chooses his clips; only on the way home it is out of sight.
  std::string GetAnimationName(CorridorWorkerState state) const {
    return state == CorridorWorkerState::WalkingFromStonesToStorage ? EnumName(state) : ToolRarity + EnumName(state);
  }
  std::string GetSkinName() const { return ToolRarity + '-' + std::to_string(ToolVariant); }

  std::string ToolRarity;
  int ToolVariant = 1;
  float WalkBaseSpeed = 1, WalkSpeedFactor = 0;
  float MineBaseSpeed = 1, MineSpeedFactor = 0, EmpoweredMiningSpeed = 100;
  float IdleAnimationSpeed = 1;
  // His place at the crate, and at the rock in a new and in a fully dug shaft.
  float StartPositionXForWorker = 0, StartPositionXOfRocks = 0, EndPositionXOfRocks = 0;
  LW_FIELDS(ToolRarity, ToolVariant, WalkBaseSpeed, WalkSpeedFactor, MineBaseSpeed, MineSpeedFactor,
            EmpoweredMiningSpeed, IdleAnimationSpeed, StartPositionXForWorker, StartPositionXOfRocks,
            EndPositionXOfRocks)
};

// content/config/corridor_worker.json.
struct CorridorWorkerConfig {
  std::string WorkerPrefab;
  // The first miner of a shaft stands at the initial offset, the others at the steps of a cycle.
  float InitialOffset = 0, OffsetDiff = 0, MaxOffset = 1;
  // How much darker each further miner is.
  float FlashAmountFactor = 0;
  CorridorWorkerAnimConfig AnimConfig;
  WorkerTintAnimationConfig CorridorWorkerTintAnimationConfig;
  LW_FIELDS(WorkerPrefab, InitialOffset, OffsetDiff, MaxOffset, FlashAmountFactor, AnimConfig,
            CorridorWorkerTintAnimationConfig)
};

}  // namespace lw
