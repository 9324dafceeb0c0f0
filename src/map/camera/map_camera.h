#pragma once

#include <vector>

#include "engine/json/fields.h"
#include "engine/scene/camera.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

// The zooms are view sizes (see ViewSizeOf), so the maximum is the furthest out.
struct MapCameraSettings {
  float ZoomSpeed = 0;
  float MinZoom = 0;
  float MaxZoom = 0;
  // A drag glides on when its last step is longer than this.
  float SmoothMovementThreshold = 0;
  LW_FIELDS(ZoomSpeed, MinZoom, MaxZoom, SmoothMovementThreshold)
};

// content/config/map_camera.json.
struct MapCameraConfig {
  // Those of the platform.
  const MapCameraSettings& Settings() const;

  MapCameraSettings Mouse;
  MapCameraSettings Touch;
  LW_FIELDS(Mouse, Touch)
};

// The nearest centre from which a view of that size stays within the bounds. A view that is larger than they are keeps
// to their left and bottom edges.
Vec2 ClampMapCamera(Vec2 position, float viewSize, const Rect& bounds);

// The glide after a drag: its last step again and again, ever shorter, for half a second.
class CameraSmoothMovement {
 public:
  void Activate(Vec2 moveDistance);
  void Deactivate() { active_ = false; }
  bool IsActive() const;
  Vec2 NextStep(double deltaSeconds);

 private:
  Vec2 moveDistance_;
  bool active_ = false;
  double time_ = 0;
};

// Pans and zooms the map's camera within its bounds, unless a drawer is open or the gesture begins on the screen's UI.
class AbstractMapCameraController : public AbstractController {
 public:
  void SetBounds(const Rect& bounds) { bounds_ = bounds; }
  void StopGliding() { smoothMovement_.Deactivate(); }
  void FrameUpdate();

 protected:
  enum class Gesture { None, StartDrag, Drag, EndDrag, Zoom };

  AbstractMapCameraController(const MapCameraSettings& settings, Camera& camera);

  // What the player does in this frame, and where on the screen.
  virtual Gesture ReadGesture() = 0;
  virtual Vec2 TouchPosition() const = 0;
  virtual void Zoom() = 0;

  // Changes the view size, and brings the point of the map that was at `from` on the screen to `to`.
  void ZoomBy(float sizeChange, Vec2 from, Vec2 to);

  const MapCameraSettings& settings_;

 private:
  void Follow(Gesture gesture);
  void MoveBy(Vec2 distance);

  Camera& camera_;
  Rect bounds_;
  CameraSmoothMovement smoothMovement_;
  int openDrawers_ = 0;
  bool isDragStarted_ = false;
  Vec2 originalTouchPos_;
  Vec2 moveDistance_;
};

// With the mouse and its wheel.
class EditorMapCameraController final : public AbstractMapCameraController {
 public:
  EditorMapCameraController(const MapCameraSettings& settings, Camera& camera)
      : AbstractMapCameraController(settings, camera) {}

 private:
  Gesture ReadGesture() override;
  Vec2 TouchPosition() const override;
  void Zoom() override;
};

// With one finger, and two for a pinch. The pointer is the first finger, and a turn of the wheel a pinch about it.
class TouchMapCameraController final : public AbstractMapCameraController {
 public:
  TouchMapCameraController(const MapCameraSettings& settings, Camera& camera)
      : AbstractMapCameraController(settings, camera) {}

 private:
  struct Touch {
    Vec2 Position;
    Vec2 Previous;
  };

  Gesture ReadGesture() override;
  Vec2 TouchPosition() const override { return touches_.front().Position; }
  void Zoom() override;
  std::vector<Touch> ReadTouches() const;

  std::vector<Touch> touches_;
};

// Sits on the map's camera, and drives the platform's controller while that camera is the active one.
class MapCameraProxy final : public Component {
 public:
  explicit MapCameraProxy(const MapCameraConfig& config);

  lw::Camera& Camera() const { return camera_; }
  const MapCameraSettings& Settings() const { return settings_; }
  AbstractMapCameraController& CurrentCameraController() const { return controller_; }

  // Shifts the view sideways, whatever the bounds; a drawer pushes the map along.
  void Push(float distance);

 private:
  void Update(float) override;

  lw::Camera& camera_;
  const MapCameraSettings& settings_;
  AbstractMapCameraController& controller_;
};

}  // namespace lw
