#pragma once

#include "domain/mine_states.h"
#include "engine/container/inject.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "engine/tween/ease.h"
#include "map/camera/camera_events.h"

// The mine's camera moves only up and down. Its position is a depth: how far the middle of the screen lies below the
// ground line. So the lowest position is the one at the surface.

namespace lw {

class IElevatorTutorialModel;
class IEventBus;
class IOpenPanelCountService;
class ITutorialModel;

// content/config/mine_camera.json.
struct MineCameraMovementConfig {
  // The share of the screen's height by which the camera stands deeper than a shaft that it shows.
  float GetScrollOffsetScreenPercentage(UnlockState unlockStateValue) const;

  // A glide's speed is divided by it in every frame.
  float StopSpeed = 2;
  // How far one notch of the mouse wheel scrolls.
  float WheelDistance = 0;
  // The range of depths on a 16:9 screen.
  float LowestPosY = 0;
  float HighestPosY = 0;
  double FastScrollDuration = 0;
  Ease FastScrollEase = Ease::Linear;
  float ScreenPercentageMineShaftScrollOffset = 0;
  float ScreenPercentageBarrierScrollOffset = 0;
  LW_FIELDS(StopSpeed, WheelDistance, LowestPosY, HighestPosY, FastScrollDuration, FastScrollEase,
            ScreenPercentageMineShaftScrollOffset, ScreenPercentageBarrierScrollOffset)
};

// What the HUD knows of the mine's camera.
class ICameraMovementModel {
 public:
  virtual ~ICameraMovementModel() = default;

  // Whether the arrow that points up, and the one that points down, have anywhere to go.
  virtual ReadOnlyProperty<bool> ScrollToTopVisible() const = 0;
  virtual ReadOnlyProperty<bool> ScrollToBottomVisible() const = 0;
  virtual void SetScrollToTopVisible(bool visible) = 0;
  virtual void SetScrollToBottomVisible(bool visible) = 0;

  // Whether a drag moves the camera: not under a panel, and not while it scrolls by itself.
  virtual bool CanScroll() const = 0;

  // Comes at most once: at the first quiet moment in which the elevator needs the player's attention.
  virtual Observable<Unit> TriggerElevatorTutorialScrolling() const = 0;
};

class CameraMovementModel final : public Implements<ICameraMovementModel> {
 public:
  LW_INJECT(CameraMovementModel(IOpenPanelCountService& panels, const MineCameraMovementConfig& config,
                                ITutorialModel& tutorial, IElevatorTutorialModel& elevatorTutorial, IEventBus& bus,
                                IDisposer& disposer));

  ReadOnlyProperty<bool> ScrollToTopVisible() const override { return scrollToTopVisible_; }
  ReadOnlyProperty<bool> ScrollToBottomVisible() const override { return scrollToBottomVisible_; }
  void SetScrollToTopVisible(bool visible) override { scrollToTopVisible_.Set(visible); }
  void SetScrollToBottomVisible(bool visible) override { scrollToBottomVisible_.Set(visible); }
  bool CanScroll() const override;
  Observable<Unit> TriggerElevatorTutorialScrolling() const override { return elevatorTutorialScrolling_; }

  // The depth that shows the deepest shaft.
  float BottomScrollDestinationY() const { return ClampToRange(bottomScrollDestinationY_); }
  void SetBottomScrollDestinationY(float depth) { bottomScrollDestinationY_ = depth; }
  float ClampToRange(float depth) const;

  // Takes hold of the world at that point, which ends a glide.
  void ResetMovementValues(Vec2 mouseWorldPosition);

  float LowestPosition;
  float HighestPosition;
  // False while the camera scrolls by itself.
  ReactiveProperty<bool> AllowUserInput{true};

  // The point that the drag holds, its latest step, and the share of that step which the glide still repeats.
  Vec2 LastMouseWorldPosition;
  Vec2 WorldDelta;
  float ScrollSpeed = 0;

 private:
  const IOpenPanelCountService& panels_;
  Subject<> elevatorTutorialScrolling_;
  float bottomScrollDestinationY_ = 0;
  ReactiveProperty<bool> scrollToTopVisible_;
  ReactiveProperty<bool> scrollToBottomVisible_;
};

}  // namespace lw
