#pragma once

#include "engine/core/disposable.h"
#include "engine/core/handle.h"
#include "engine/scene/graphic.h"
#include "engine/ui/layout.h"

namespace lw {

// In screen coordinates.
struct PointerEvent {
  Vec2 Position;
  Vec2 PressPosition;
  // The movement since the previous event.
  Vec2 Delta;
};

// A node's rectangle as something that the pointer can hit. Only the frontmost target gets a press, and pictures and
// texts are never hit, so this class as it stands shields what lies behind its node.
class PointerTarget : public SceneItem {
 public:
  // Widens the area beyond the node's rectangle, for small controls.
  void SetHitPadding(float padding);
  Rect Bounds() const override;

 protected:
  // A press gives down and up, and then a click if it ends on the same target and never became a drag.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}

  // A drag goes to the nearest target, from the pressed one up the tree, that takes drags along its main axis; failing
  // that, to the nearest that takes any.
  virtual Axes DragAxes() const { return {}; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // The wheel goes up the tree from the target under the pointer until one answers true.
  virtual bool OnWheel(float /*notches*/) { return false; }

 private:
  friend class Pointer;
  float hitPadding_ = 0;
};

// The mouse or the finger.
class Pointer {
 public:
  // How far a press has to move to become a drag, in design pixels.
  static constexpr float DragThreshold = 10;

  static Pointer& Get();
  Pointer();

  // Input from the window, in its pixels, to be given between frames. Targets hear of it at once.
  void Press(Vec2 pixel);
  void Move(Vec2 pixel);
  void Release(Vec2 pixel);
  // Positive is away from the user.
  void TurnWheel(float notches);
  // Ends a press without a click.
  void Cancel();

  // The state in this frame, whatever was hit, for cameras and the like. The position is in screen coordinates.
  Vec2 Position() const { return position_; }
  Vec2 PressPosition() const { return pressPosition_; }
  bool IsHeld() const { return held_; }
  bool WentDown() const { return wentDown_; }
  bool WentUp() const { return wentUp_; }
  float Wheel() const { return wheel_; }
  // Whether a target on a canvas lies under the pointer; targets that stand in a world do not count.
  bool IsOverUi() const;

  // The frontmost target at a point of the screen, or null.
  static PointerTarget* HitTest(Vec2 point);

 private:
  void BeginDrag();
  void EndPress(bool mayClick);
  PointerEvent Event(Vec2 delta = {0, 0}) const { return {position_, pressPosition_, delta}; }

  Vec2 position_{0, 0};
  Vec2 pressPosition_{0, 0};
  bool held_ = false;
  bool dragging_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
  float wheel_ = 0;
  Handle<PointerTarget> pressed_;
  Handle<PointerTarget> dragged_;
  CompositeDisposable frameHook_;
};

}  // namespace lw
