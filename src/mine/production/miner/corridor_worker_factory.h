#pragma once

#include <deque>

#include "engine/container/inject.h"

namespace lw {

class CorridorController;
class CorridorModel;
class CorridorWorkerModel;
class IDisposer;
class IEventBus;
class ITutorialModel;
class WorkerLooks;
struct CorridorWorkerConfig;
struct MineResourceEntity;

// Puts miners on screen. The miners of the shafts below the first screen are not needed for the first frame: while
// the mine is built they wait, and come a shaft a frame, from the top down, once the mine is playable. The models
// work meanwhile as ever; a view made later shows the state that its model has reached.
class CorridorWorkerFactory {
 public:
  // The shafts whose miners come with the mine: the surface shows no more on any screen.
  static constexpr int ShaftsOnFirstScreen = 4;

  LW_INJECT(CorridorWorkerFactory(const CorridorWorkerConfig& config, const MineResourceEntity& ore,
                                  ITutorialModel& tutorial, const WorkerLooks& looks, IEventBus& bus,
                                  IDisposer& disposer));

  // Gives each miner of the shaft, and each one hired later, his view, controller and tint, which end with him.
  void StaffShaft(CorridorModel& shaft, CorridorController& controller);

  // Whether miners of a shaft still wait for their views.
  bool HasWaitingShafts() const { return !waiting_.empty(); }

 private:
  struct WaitingShaft {
    CorridorModel* Shaft;
    CorridorController* Controller;
  };

  void Staff(CorridorModel& shaft, CorridorController& controller);
  void StaffNextWaitingShaft();
  void CreateCorridorWorker(CorridorWorkerModel& model, int number, const CorridorController& shaft);
  float GetNextOffset();

  const CorridorWorkerConfig& config_;
  const MineResourceEntity& ore_;
  ITutorialModel& tutorial_;
  const WorkerLooks& looks_;
  IDisposer& disposer_;
  std::deque<WaitingShaft> waiting_;
  bool isMineBuilt_ = false;
  float currentOffset_ = 0;
};

}  // namespace lw
