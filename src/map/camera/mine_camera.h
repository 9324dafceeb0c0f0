#pragma once

#include "engine/scene/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/view.h"
#include "map/camera/camera_movement_model.h"

namespace lw {

class IFirstWorkflowHelper;
class IMineRegionModel;
class INumberOfCorridorsProvider;
class ISwipeMineAreaModel;
struct CorridorConfig;

// Jolts its node about its parent's origin, and dies down.
class CameraShakerView final : public View {
 public:
  void Shake();

 private:
  void Update(float deltaSeconds) override;

  float amount_ = Data().Float("shake-amount");
  float duration_ = Data().Float("shake-seconds");
  float progress_ = 0;
};

// The mine's camera. A shake moves only the lens inside it, so it never disturbs a drag or a scroll.
class CameraMovementView final : public View {
 public:
  lw::Camera& Camera() const { return camera_; }
  CameraShakerView& Shaker() const { return shaker_; }

  // Its depth, and the height of what it shows.
  float CurrentPosition() const { return -GetNode().Position().Y; }
  void SetCurrentPosition(float depth) { GetNode().SetY(-depth); }
  float CameraSize() const { return camera_.OrthographicSize() * 2; }

  Tween FastScrollTo(IDisposer& owner, float depth, double seconds, Ease ease);
  Vec2 WorldPointUnderPointer() const;

 private:
  lw::Camera& camera_ = Child<lw::Camera>("Lens");
  CameraShakerView& shaker_ = Attach<CameraShakerView>("Lens");
};

// Shakes the camera when a shaft is built or a region opens.
class CameraShakerController {
 public:
  LW_INJECT(CameraShakerController(CameraMovementView& view, IEventBus& bus, IDisposer& disposer));
};

// Where the camera stands to show a shaft: the shaft's depth, and below it a share of the screen that grows with the
// mine's unlocked region.
class MineShaftDepths {
 public:
  LW_INJECT(MineShaftDepths(const CameraMovementView& view, const MineCameraMovementConfig& config,
                            const CorridorConfig& layout, IMineRegionModel& region))
      : view_(view), config_(config), layout_(layout), region_(region) {}

  float Of(int tier) const;

 private:
  const CameraMovementView& view_;
  const MineCameraMovementConfig& config_;
  const CorridorConfig& layout_;
  const IMineRegionModel& region_;
};

// Moves the mine's camera by drag, glide and wheel. It scrolls by itself on request, to the area that an info panel
// steps to, and to a new shaft, unless the player touches the mine while that is being built.
class CameraMovementController {
 public:
  LW_INJECT(CameraMovementController(CameraMovementModel& model, CameraMovementView& view,
                                     const MineCameraMovementConfig& config, const MineShaftDepths& depths,
                                     INumberOfCorridorsProvider& shafts, IFirstWorkflowHelper& firstWorkflow,
                                     ISwipeMineAreaModel& swipes, IEventBus& bus, IDisposer& disposer));

 private:
  void Start();
  void FollowShafts();
  void OpenOnTheNewestShaft();
  void FollowInfoPanels();
  void OnShaftBuilt(int tier);
  void OnShaftAnimationDone();

  void Scroll(float destination);
  void AllowUserInput();

  void MoveWithPointer();
  void FitScreen();
  void FollowPointer();
  void MoveBy(float distance);

  CameraMovementModel& model_;
  CameraMovementView& view_;
  const MineCameraMovementConfig& config_;
  const MineShaftDepths& depths_;
  const INumberOfCorridorsProvider& shafts_;
  const IFirstWorkflowHelper& firstWorkflow_;
  const ISwipeMineAreaModel& swipes_;
  IEventBus& bus_;
  IDisposer& disposer_;

  Tween scroll_;
  bool shouldScrollDownAfterCorridorUnlockAnimation_ = false;
  // Whether a touch ends a scroll.
  bool scrollDownAnimationStoppable_ = false;
};

}  // namespace lw
