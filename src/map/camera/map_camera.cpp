/*
 * Pans, zooms and glides the map's camera. While that camera is enabled, MapCameraProxy calls
 * FrameUpdate, which reads one gesture, follows it, and then adds a step of the glide. Mouse and
 * touch differ in how they read gestures and work out a zoom, and share the rest. Their movements
 * all end in MoveBy, which clamps to the bounds, so SetBounds has to come before the first of
 * them.
 */
#include "map/camera/map_camera.h"

#include <algorithm>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/core/numeric.h"
#include "engine/platform/platform.h"
#include "engine/scene/stage.h"
#include "engine/ui/pointer.h"
#include "map/camera/camera_switch.h"
#include "map/model/map_events.h"

namespace lw {
namespace {

constexpr double MaxSmoothTime = 0.5;
constexpr float ZoomFactor = 10;

Vec2 ScreenSize() {
  return Stage::Get().GetScreen().Size();
}

// In shares of the screen's width and height.
float DistanceOnScreen(Vec2 from, Vec2 to) {
  return Vec2{(from.X - to.X) / ScreenSize().X, (from.Y - to.Y) / ScreenSize().Y}.Length();
}

AbstractMapCameraController& MakeMapCameraController(IDisposer& owner, const MapCameraSettings& settings,
                                                     Camera& camera) {
  if (Platform::Get().IsMobile()) return Make<TouchMapCameraController>(owner, settings, camera);
  return Make<EditorMapCameraController>(owner, settings, camera);
}

}  // namespace

const MapCameraSettings& MapCameraConfig::Settings() const {
  return Platform::Get().IsMobile() ? Touch : Mouse;
}

Vec2 ClampMapCamera(Vec2 position, float viewSize, const Rect& bounds) {
  // Half the view in units of the world: at view size 10 on a screen of 1920 by 1080 it is 1920 by
  // 1080, and the centre stays that far from each edge.
  const Vec2 half = ScreenSize() * (viewSize / DefaultOrthographicCameraSize / 2);
  const Vec2 low = bounds.Min + half;
  const Vec2 high = bounds.Max - half;
  // The max comes last, so the low edge wins where low exceeds high; std::clamp is undefined for
  // such a range.
  return {std::max(low.X, std::min(position.X, high.X)), std::max(low.Y, std::min(position.Y, high.Y))};
}

void CameraSmoothMovement::Activate(Vec2 moveDistance) {
  moveDistance_ = moveDistance;
  active_ = true;
  time_ = 0;
}

bool CameraSmoothMovement::IsActive() const {
  return active_ && time_ <= MaxSmoothTime;
}

Vec2 CameraSmoothMovement::NextStep(double deltaSeconds) {
  // The factors multiply up: with frames of 0.1 seconds, a step of 10 runs 10, 9, 7.2, 5.04.
  moveDistance_ = moveDistance_ * static_cast<float>(1 - Clamp01(time_));
  time_ += deltaSeconds;
  return moveDistance_;
}

AbstractMapCameraController::AbstractMapCameraController(const MapCameraSettings& settings, Camera& camera)
    : settings_(settings), camera_(camera) {
  // A count and not a flag, so closing one drawer while another is open keeps the map still.
  Subscribe<MapDrawerStateChangedEvent>(
      [this](const MapDrawerStateChangedEvent& event) { openDrawers_ += event.IsOpen ? 1 : -1; });
}

void AbstractMapCameraController::FrameUpdate() {
  if (openDrawers_ > 0) return;
  Follow(ReadGesture());
  if (smoothMovement_.IsActive()) MoveBy(-smoothMovement_.NextStep(FrameLoop::Delta()));
}

void AbstractMapCameraController::Follow(Gesture gesture) {
  switch (gesture) {
    case Gesture::StartDrag:
      // A press on the UI leaves this false, and the Drag and EndDrag that follow then do nothing.
      isDragStarted_ = !Pointer::Get().IsOverUi();
      smoothMovement_.Deactivate();
      originalTouchPos_ = camera_.ScreenToWorld(TouchPosition());
      moveDistance_ = {};
      break;
    case Gesture::Drag:
      if (!isDragStarted_) break;
      // Unless the bounds stop it, MoveBy brings the held point back under the finger, so this is
      // the step since the last frame and not the whole drag.
      moveDistance_ = camera_.ScreenToWorld(TouchPosition()) - originalTouchPos_;
      MoveBy(-moveDistance_);
      break;
    case Gesture::EndDrag:
      if (std::exchange(isDragStarted_, false) && moveDistance_.Length() > settings_.SmoothMovementThreshold)
        smoothMovement_.Activate(moveDistance_);
      break;
    case Gesture::Zoom:
      if (!Pointer::Get().IsOverUi()) Zoom();
      break;
    case Gesture::None: break;
  }
}

void AbstractMapCameraController::ZoomBy(float sizeChange, Vec2 from, Vec2 to) {
  // Converted before the size changes, while `to` needs the new size. SetViewSize divides by the
  // size, so MinZoom must be above zero.
  const Vec2 held = camera_.ScreenToWorld(from);
  SetViewSize(camera_, std::clamp(ViewSizeOf(camera_) + sizeChange, settings_.MinZoom, settings_.MaxZoom));
  MoveBy(held - camera_.ScreenToWorld(to));
}

void AbstractMapCameraController::MoveBy(Vec2 distance) {
  Node& node = camera_.GetNode();
  node.SetPosition(ClampMapCamera(node.Position() + distance, ViewSizeOf(camera_), bounds_));
}

AbstractMapCameraController::Gesture EditorMapCameraController::ReadGesture() {
  const Pointer& pointer = Pointer::Get();
  if (pointer.WentDown()) return Gesture::StartDrag;
  if (pointer.IsHeld()) return Gesture::Drag;
  if (pointer.WentUp()) return Gesture::EndDrag;
  return pointer.Wheel() != 0 ? Gesture::Zoom : Gesture::None;
}

Vec2 EditorMapCameraController::TouchPosition() const {
  return Pointer::Get().Position();
}

void EditorMapCameraController::Zoom() {
  ZoomBy(-settings_.ZoomSpeed * Pointer::Get().Wheel(), TouchPosition(), TouchPosition());
}

AbstractMapCameraController::Gesture TouchMapCameraController::ReadGesture() {
  const std::size_t lastFrameTouchCount = std::exchange(touches_, ReadTouches()).size();
  if (touches_.size() != 1) return touches_.empty() ? Gesture::None : Gesture::Zoom;
  // The finger that is left of a pinch starts a drag of its own.
  if (Pointer::Get().WentDown() || lastFrameTouchCount != 1) return Gesture::StartDrag;
  return Pointer::Get().IsHeld() ? Gesture::Drag : Gesture::EndDrag;
}

void TouchMapCameraController::Zoom() {
  const Touch& first = touches_[0];
  const Touch& second = touches_[1];
  // Positive when the fingers approach, which zooms out: at a ZoomSpeed of 20, shares of 0.5
  // before and 0.3 now add 20 * 0.2 / 10 = 0.4 to the view size.
  const float closing =
      DistanceOnScreen(first.Previous, second.Previous) - DistanceOnScreen(first.Position, second.Position);
  ZoomBy(settings_.ZoomSpeed * closing / ZoomFactor, (first.Previous + second.Previous) / 2,
         (first.Position + second.Position) / 2);
}

std::vector<TouchMapCameraController::Touch> TouchMapCameraController::ReadTouches() const {
  const Pointer& pointer = Pointer::Get();
  const Vec2 at = pointer.Position();
  if (pointer.Wheel() != 0) {
    constexpr float Reach = 200;
    constexpr float SpreadPerNotch = 27;
    const Vec2 before{Reach, 0};
    // Stops at zero, or a hard turn would cross the fingers and spread them again: -8 notches give
    // 200 - 216 = -16.
    const Vec2 now{std::max(0.f, Reach + SpreadPerNotch * pointer.Wheel()), 0};
    return {{at - now, at - before}, {at + now, at + before}};
  }
  // The frame of the release still has its touch; without it ReadGesture would miss EndDrag, and
  // no glide would start.
  if (pointer.IsHeld() || pointer.WentUp()) return {{at, at}};
  return {};
}

MapCameraProxy::MapCameraProxy(const MapCameraConfig& config)
    : camera_(*GetNode().Get<lw::Camera>()),
      settings_(config.Settings()),
      controller_(MakeMapCameraController(*this, settings_, camera_)) {
  SetUpdating(true);
}

void MapCameraProxy::Push(float distance) {
  Node& mover = *GetNode().Parent();
  mover.SetX(mover.Position().X + distance);
}

void MapCameraProxy::Update(float) {
  if (camera_.IsEnabled()) controller_.FrameUpdate();
}

}  // namespace lw
