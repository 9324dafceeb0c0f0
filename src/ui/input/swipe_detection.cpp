/*
 * Turns a press that ends away from its start into a swipe event, and filters such events by node.
 * Update looks at the pointer each frame and sends one event on release; StartingInRect and InRect
 * narrow the stream by where the swipe began and ended.
 */
#include "ui/input/swipe_detection.h"

#include <cmath>

#include "engine/core/frame_loop.h"
#include "engine/ui/pointer.h"

namespace lw {
namespace {

SwipeDirection DirectionOfSwipe(Vec2 way) {
  // The longer axis decides, and a tie counts as vertical: (30, 30) is Up.
  if (std::abs(way.X) > std::abs(way.Y)) return way.X > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  return way.Y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

Observable<SwipeEvent> SwipesWithin(const Observable<SwipeEvent>& swipes, Handle<Node> area, Vec2 SwipeEvent::*point) {
  return swipes.Where([area, point](const SwipeEvent& swipe) {
    // The handle is tested first, since the node may be gone while the stream still runs.
    return area && area->IsActiveInHierarchy() && area->LocalRect().Contains(area->ScreenToLocal(swipe.*point));
  });
}

}  // namespace

SwipeDetectionService::SwipeDetectionService(IDisposer& disposer) {
  // A hook of its own, which the frame calls without passing through a stream.
  FrameLoop::Add(disposer, FramePhase::Update, [this] { Update(); });
}

void SwipeDetectionService::Update() {
  const Pointer& pointer = Pointer::Get();
  if (!pointer.WentUp()) return;
  const Vec2 start = pointer.PressPosition();
  const Vec2 way = pointer.Position() - start;
  // A way of (24, 32) is exactly 40 long and is no swipe; (30, -40) is 50 long and goes Down.
  if (way.Length() > SwipeThreshold) swipes_.OnNext({DirectionOfSwipe(way), start, pointer.Position()});
}

Observable<SwipeDirection> StartingInRect(const Observable<SwipeEvent>& swipes, Node& area) {
  return SwipesWithin(swipes, area, &SwipeEvent::InitialPosition).Select([](const SwipeEvent& swipe) {
    return swipe.Direction;
  });
}

Observable<SwipeDirection> InRect(const Observable<SwipeEvent>& swipes, Node& area) {
  return StartingInRect(SwipesWithin(swipes, area, &SwipeEvent::FinalPosition), area);
}

}  // namespace lw
