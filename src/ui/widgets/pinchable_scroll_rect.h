#pragma once

#include "engine/core/disposable.h"
#include "engine/core/geometry.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer.h"

namespace lw {

// A window on its node's first child, the content, which the player drags about and zooms with the wheel, about the
// point under the pointer. The content's position is that of its centre relative to the window's centre; it is kept
// so that some of the content always stays in the window.
class PinchableScrollRect final : public PointerTarget {
 public:
  static constexpr float MinZoom = 0.45f;
  static constexpr float MaxZoom = 1.6f;
  // Where ResetView puts the content: a little below the centre, clear of the counters at the top.
  static constexpr Vec2 RestPosition{0, -37};

  PinchableScrollRect();

  Node& Content() const { return GetNode().ChildAt(0); }
  Vec2 ContentPosition() const;
  float Zoom() const;

  // The content's pivot to its centre, its position to the rest point and its zoom to 1.
  void ResetView();
  // Places the content at once, or tweens it there.
  void MoveTo(Vec2 position, float zoom);
  Tween AnimateTo(Vec2 position, float zoom, Ease ease, double seconds);
  // Kills the tween of AnimateTo where it stands.
  void ResetAnimation() { animation_.Clear(); }
  // While locked, the player can neither drag nor zoom it; code still moves it.
  void LockMove(bool locked);
  bool IsLocked() const { return locked_; }

 protected:
  Axes DragAxes() const override { return {true, true}; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool OnWheel(float notches) override;

 private:
  void Place(Vec2 position, float zoom);
  Vec2 Clamped(Vec2 position, float zoom) const;

  bool locked_ = false;
  bool dragging_ = false;
  Vec2 positionAtGrab_;
  Vec2 pointAtGrab_;
  SerialDisposable animation_;
};

}  // namespace lw
