/*
 * Turns drags, wheel notches and calls from code into a position and zoom for the content. They
 * all end in Place, which limits the zoom first and then the position, since how far the content
 * may travel depends on its scaled size. A drag, a wheel notch or a direct move first stops a
 * running tween, which would otherwise overwrite the new placement on its next step.
 */
#include "ui/widgets/pinchable_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

// Each notch of the wheel zooms by this factor.
constexpr float WheelZoomStep = 1.12f;
// How much of the content stays in the window however far it is dragged, in design pixels.
constexpr float KeptInView = 120;

}  // namespace

PinchableScrollRect::PinchableScrollRect() {
  GetNode().SetClipping(true);
}

Vec2 PinchableScrollRect::ContentPosition() const {
  return Content().Position();
}

float PinchableScrollRect::Zoom() const {
  return Content().Scale().X;
}

void PinchableScrollRect::ResetView() {
  ResetAnimation();
  Node& content = Content();
  content.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  content.SetPivot({0.5f, 0.5f});
  Place(RestPosition, 1);
}

void PinchableScrollRect::MoveTo(Vec2 position, float zoom) {
  ResetAnimation();
  Place(position, zoom);
}

Tween PinchableScrollRect::AnimateTo(Vec2 position, float zoom, Ease ease, double seconds) {
  ResetAnimation();
  const Vec2 fromPosition = ContentPosition();
  const float fromZoom = Zoom();
  // Each step goes through Place, so an ease that overshoots or a target out of range still stays
  // within the limits.
  return TweenValue(animation_, 0.0, 1.0, seconds,
                    [this, fromPosition, position, fromZoom, zoom](double progress) {
                      const auto share = static_cast<float>(progress);
                      Place(fromPosition + (position - fromPosition) * share, fromZoom + (zoom - fromZoom) * share);
                    })
      .SetEase(ease);
}

void PinchableScrollRect::LockMove(bool locked) {
  locked_ = locked;
  // Forgets the drag in progress, so that unlocking while the pointer is still down does not
  // resume it.
  if (locked) dragging_ = false;
}

void PinchableScrollRect::OnBeginDrag(const PointerEvent& event) {
  if (locked_) return;
  ResetAnimation();
  dragging_ = true;
  positionAtGrab_ = ContentPosition();
  // Taken from where the pointer was pressed, so the content also makes up the distance moved
  // before the drag began.
  pointAtGrab_ = GetNode().ScreenToLocal(event.PressPosition);
}

void PinchableScrollRect::OnDrag(const PointerEvent& event) {
  if (!dragging_ || locked_) return;
  // Measured from the grab, not from the last event, so clamping at an edge builds up no drift.
  Place(positionAtGrab_ + GetNode().ScreenToLocal(event.Position) - pointAtGrab_, Zoom());
}

void PinchableScrollRect::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
}

// Zooms about the point under the pointer, which therefore stays where it is.
bool PinchableScrollRect::OnWheel(float notches) {
  if (locked_) return true;
  ResetAnimation();
  const float zoom = std::clamp(Zoom() * std::pow(WheelZoomStep, notches), MinZoom, MaxZoom);
  const Rect window = GetNode().LocalRect();
  const Vec2 pointer = GetNode().ScreenToLocal(Pointer::Get().Position()) - window.Center();
  const Vec2 position = ContentPosition();
  // Needs the old zoom, so it is worked out before Place sets the new one. With the pointer at 40,
  // the content at 100 and zoom going from 1 to 1.12, the content moves to 40 + 60 * 1.12 = 107.2.
  Place(pointer + (position - pointer) * (zoom / Zoom()), zoom);
  return true;
}

void PinchableScrollRect::Place(Vec2 position, float zoom) {
  zoom = std::clamp(zoom, MinZoom, MaxZoom);
  Content().SetScale(zoom);
  Content().SetPosition(Clamped(position, zoom));
}

Vec2 PinchableScrollRect::Clamped(Vec2 position, float zoom) const {
  // Content 1000 wide at zoom 1 in a window 600 wide may move 800 - 120 = 680 either way, which
  // leaves 120 of it showing.
  const Vec2 reach = (Content().Size() * zoom + GetNode().Size()) / 2 - Vec2{KeptInView, KeptInView};
  return {std::clamp(position.X, -std::max(reach.X, 0.0f), std::max(reach.X, 0.0f)),
          std::clamp(position.Y, -std::max(reach.Y, 0.0f), std::max(reach.Y, 0.0f))};
}

}  // namespace lw
