/*
 * Scrolls a view along one axis to a child, with the two public tweens only picking the axis as a
 * member pointer for a shared helper, and puts a view back to its start when it is disabled.
 */
#include "ui/lists/scroll_helpers.h"

#include <algorithm>

#include "engine/scene/stage.h"

namespace lw {
namespace {

Tween TweenScrollAlong(float Vec2::*axis, IDisposer& owner, ScrollView& scroll, const Node& child, double seconds,
                       float offset) {
  scroll.StopMovement();
  // The offsets below depend on the layout, so it is brought up to date before they are read.
  Stage::Get().UpdateLayout();
  Vec2 end = scroll.Offset();
  // With the child at 500, an offset of -20 and a maximum of 400, the sum 480 is cut to 400. The
  // other axis keeps its present value.
  end.*axis = std::clamp(scroll.OffsetOf(child).*axis + offset, 0.0f, scroll.MaxOffset().*axis);
  return TweenValue(owner, scroll.Offset(), end, seconds, [&scroll](Vec2 at) { scroll.SetOffset(at); })
      .SetTarget(scroll.GetNode());
}

}  // namespace

Tween TweenScrollToChildVertical(IDisposer& owner, ScrollView& scroll, const Node& child, double seconds,
                                 float offset) {
  return TweenScrollAlong(&Vec2::Y, owner, scroll, child, seconds, offset);
}

Tween TweenScrollToChildHorizontal(IDisposer& owner, ScrollView& scroll, const Node& child, double seconds,
                                   float offset) {
  return TweenScrollAlong(&Vec2::X, owner, scroll, child, seconds, offset);
}

// Going back while hidden leaves a panel free to choose another position before it shows itself.
void ScrollRectReseter::OnDisable() {
  if (GetNode().IsDestroyed()) return;
  scroll_.StopMovement();
  scroll_.SetOffset({0, 0});
}

}  // namespace lw
