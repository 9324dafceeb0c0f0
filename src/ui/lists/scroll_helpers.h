#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"

namespace lw {

// Scroll a descendant of the content to the top, or to the left edge, and `offset` further, as far as the list goes.
Tween TweenScrollToChildVertical(IDisposer& owner, ScrollView& scroll, const Node& child, double seconds,
                                 float offset = 0);
Tween TweenScrollToChildHorizontal(IDisposer& owner, ScrollView& scroll, const Node& child, double seconds,
                                   float offset = 0);

// What `reset-on-show="true"` adds to a scroll view: it is at its top whenever it is shown.
class ScrollRectReseter final : public Component {
 public:
  explicit ScrollRectReseter(ScrollView& scroll) : scroll_(scroll) {}

 private:
  void OnDisable() override;

  ScrollView& scroll_;
};

}  // namespace lw
