#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "engine/core/disposable.h"

namespace lw {

class CorridorController;
class CorridorModel;
class CorridorWorkerModel;
class IDisposer;
class IEventBus;
class ITutorialModel;
class WorkerLooks;
struct CorridorConfig;
struct CorridorWorkerConfig;
struct MineResourceEntity;

// Puts miners on screen. The miners of the shafts below the first screen are not needed for the first frame: while
// the mine is built they wait, and once it is playable each shaft gets them as the camera nears it, a screen before it
// comes into sight, and lets them go again once the camera is a screen and a half past it. A shaft that the player
// never scrolls to keeps none. Only the views come and go: the models work meanwhile as ever, and a view made later
// shows the state that its model has reached.
class CorridorWorkerFactory {
 public:
  // The shafts whose miners come with the mine: the surface shows no more on any screen.
  static constexpr int ShaftsOnFirstScreen = 4;

  // What the mine's camera shows: the depth of the middle of the screen, and the height of what it shows.
  struct Sight {
    float Depth = 0;
    float Height = 0;
  };

  LW_INJECT(CorridorWorkerFactory(const CorridorWorkerConfig& config, const CorridorConfig& layout,
                                  const MineResourceEntity& ore, ITutorialModel& tutorial, const WorkerLooks& looks,
                                  IEventBus& bus, IDisposer& disposer));

  // Gives each miner of the shaft, and each one hired later, his view, controller and tint, which end with him.
  void StaffShaft(CorridorModel& shaft, CorridorController& controller);
  // Where the camera looks, asked in every frame while shafts wait; without it, the waiting shafts are all staffed in
  // the frame after the mine's first.
  void FollowCamera(Callback<Sight()> camera);

 private:
  // A shaft, and while it is staffed, what ends its miners' views. Each miner keeps his place across stints.
  struct Crew {
    CorridorModel* Shaft;
    CorridorController* Controller;
    Disposable Views;
    std::vector<float> Offsets;
  };

  void Staff(Crew& crew);
  static void Release(Crew& crew);
  void FollowSight();
  bool IsWithin(const Crew& crew, Sight sight, float screens) const;
  void CreateCorridorWorker(CorridorWorkerModel& model, int number, Crew& crew, IDisposer& views);
  float OffsetOf(int number, Crew& crew);

  const CorridorWorkerConfig& config_;
  const CorridorConfig& layout_;
  const MineResourceEntity& ore_;
  ITutorialModel& tutorial_;
  const WorkerLooks& looks_;
  IDisposer& disposer_;
  // Each shaft's crew keeps its address, as their views' callbacks refer to it.
  std::vector<std::unique_ptr<Crew>> crews_;
  Callback<Sight()> camera_;
  Disposable watching_;
  bool isMineBuilt_ = false;
  float currentOffset_ = 0;
};

}  // namespace lw
