/*
 * Scrolls by moving the content node inside a clipped window. The offset is not stored but read
 * back from where the content lies, so a move from elsewhere counts as well. During a drag OnDrag
 * places the content and Update measures its velocity; after the drag, Update lets Glide spend
 * that velocity and pull the content back into range. SetOffset and the wheel stop all movement
 * first.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_loop.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

constexpr float WheelStep = 70;
constexpr float MaxOverscroll = 120;
constexpr float RestingSpeed = 8;
// Rates per second of exponential approaches.
constexpr float GlideDecay = 2.5f;
constexpr float OverscrollDecay = 30;
constexpr float SpringRate = 14;
constexpr float VelocityTracking = 20;

float Resisted(float overscroll) {
  // Starts at half the excess and levels off below MaxOverscroll: 240 past the end shows as 240 *
  // 120 / 480 = 60. The sign is kept.
  return overscroll * MaxOverscroll / (MaxOverscroll * 2 + std::abs(overscroll));
}

void GlideAlongAxis(float& offset, float& velocity, float max, float seconds) {
  offset += velocity * seconds;
  const float rest = std::clamp(offset, 0.0f, max);
  // The exponential of the elapsed time slows the content alike at any frame rate. Beyond an end
  // the much higher rate applies, so a fling dies there quickly.
  velocity *= std::exp(-seconds * (offset == rest ? GlideDecay : OverscrollDecay));
  if (std::abs(velocity) < RestingSpeed) velocity = 0;
  const float overscroll = (offset - rest) * std::exp(-seconds * SpringRate);
  // An exponential approach would creep on for many frames, so the last quarter of a unit is
  // skipped. With a maximum of 500, an offset of 520 at rest comes to about 505 after 0.1 seconds.
  offset = std::abs(overscroll) < 0.25f ? rest : rest + overscroll;
}

}  // namespace

ScrollView::ScrollView(Axes axes) : axes_(axes) {
  GetNode().SetClipping(true);
  SetUpdating(true);
}

Rect ScrollView::ContentRect() const {
  const Node& content = Content();
  return Transform::From(content.LocalPosition(), 0, content.Scale()).Apply(content.LocalRect());
}

Vec2 ScrollView::Offset() const {
  const Rect window = GetNode().LocalRect();
  const Rect content = ContentRect();
  // Y grows upward here, so scrolling down lifts the content: with its top at 130 and the window's
  // top at 100, the offset is 30.
  return {axes_.X ? window.Min.X - content.Min.X : 0, axes_.Y ? content.Max.Y - window.Max.Y : 0};
}

Vec2 ScrollView::MaxOffset() const {
  const Vec2 excess = ContentRect().Size() - GetNode().Size();
  return {axes_.X ? std::max(excess.X, 0.0f) : 0, axes_.Y ? std::max(excess.Y, 0.0f) : 0};
}

void ScrollView::SetOffset(Vec2 offset) {
  Stage::Get().UpdateLayout();
  // Otherwise Glide would carry an earlier fling on from the new place.
  StopMovement();
  MoveContentTo(InRange(offset));
}

Vec2 ScrollView::OffsetOf(const Node& descendant) const {
  Stage::Get().UpdateLayout();
  // Going up the tree, rather than through the world, also works while a panel is still scaled to nothing.
  Rect rect = descendant.LocalRect();
  for (const Node* node = &descendant; node && node != &GetNode(); node = node->Parent()) {
    rect = Transform::From(node->LocalPosition(), node->Rotation(), node->Scale()).Apply(rect);
  }
  const Rect content = ContentRect();
  return InRange({rect.Min.X - content.Min.X, content.Max.Y - rect.Max.Y});
}

Vec2 ScrollView::InRange(Vec2 offset) const {
  const Vec2 max = MaxOffset();
  return {std::clamp(offset.X, 0.0f, max.X), std::clamp(offset.Y, 0.0f, max.Y)};
}

void ScrollView::MoveContentTo(Vec2 offset) {
  const Vec2 change = offset - Offset();
  if (change.Length() < 0.001f) return;
  // Moves by the difference, so it does not matter what point of the content its position refers
  // to.
  Content().SetPosition(Content().Position() + Vec2{axes_.X ? -change.X : 0, axes_.Y ? change.Y : 0});
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  offsetAtGrab_ = Offset();
  pointAtGrab_ = GetNode().ScreenToLocal(event.PressPosition);
  StopMovement();
  dragging_ = true;
  dragBegun_.OnNext();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  // Measured from the grab rather than from the last event, so the resistance past an end does not
  // add up. Dragging 30 to the left from an offset of 100 asks for 130.
  const Vec2 wanted = offsetAtGrab_ + (GetNode().ScreenToLocal(event.Position) - pointAtGrab_) * Vec2{-1, 1};
  const Vec2 allowed = InRange(wanted);
  MoveContentTo(allowed + Vec2{Resisted(wanted.X - allowed.X), Resisted(wanted.Y - allowed.Y)});
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
}

bool ScrollView::OnWheel(float notches) {
  if (MaxOffset() == Vec2{}) return false;
  SetOffset(Offset() - (axes_.Y ? Vec2{0, WheelStep} : Vec2{WheelStep, 0}) * notches);
  return true;
}

// Content that begins out of range is put in place before it is first seen, rather than springing there.
void ScrollView::Start() {
  Stage::Get().UpdateLayout();
  SetOffset(Offset());
}

void ScrollView::Update(float) {
  const auto seconds = static_cast<float>(FrameLoop::UnscaledDelta());
  if (!dragging_) {
    Glide(seconds);
  } else if (seconds > 0) {
    // The reported offset is that of the previous Update. At 60 frames a second the velocity moves
    // a third of the way to the latest one, so a pointer held still before release leaves little
    // to fling.
    const Vec2 latest = (Offset() - reportedOffset_) / seconds;
    velocity_ += (latest - velocity_) * std::min(seconds * VelocityTracking, 1.0f);
  }
  if (Offset() == reportedOffset_) return;
  // Stored before the call, so that a subscriber that moves the content again is reported in the
  // next frame.
  reportedOffset_ = Offset();
  scrolled_.OnNext(Offset());
}

void ScrollView::Glide(float seconds) {
  const Pointer& pointer = Pointer::Get();
  // A press on the window catches content that is still gliding, even if no drag follows.
  if (pointer.WentDown() && GetNode().ScreenRect().Contains(pointer.Position())) StopMovement();
  Stage::Get().UpdateLayout();
  Vec2 offset = Offset();
  const Vec2 max = MaxOffset();
  GlideAlongAxis(offset.X, velocity_.X, max.X, seconds);
  GlideAlongAxis(offset.Y, velocity_.Y, max.Y, seconds);
  MoveContentTo(offset);
}

void ScrollView::OnDisable() {
  StopMovement();
  dragging_ = false;
}

}  // namespace lw
