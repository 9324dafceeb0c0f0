#pragma once

#include "engine/container/inject.h"

namespace lw {

class CorridorController;
class CorridorWorkerModel;
class ITutorialModel;
class WorkerLooks;
struct CorridorWorkerConfig;
struct MineResourceEntity;

// Puts miners on screen.
class CorridorWorkerFactory {
 public:
  LW_INJECT(CorridorWorkerFactory(const CorridorWorkerConfig& config, const MineResourceEntity& ore,
                                  ITutorialModel& tutorial, const WorkerLooks& looks))
      : config_(config), ore_(ore), tutorial_(tutorial), looks_(looks) {}

  // Gives a shaft's miner, counted from 0, his view, controller and tint. The last two end with the miner.
  void CreateCorridorWorker(CorridorWorkerModel& model, int number, const CorridorController& shaft);

 private:
  float GetNextOffset();

  const CorridorWorkerConfig& config_;
  const MineResourceEntity& ore_;
  ITutorialModel& tutorial_;
  const WorkerLooks& looks_;
  float currentOffset_ = 0;
};

}  // namespace lw
