/*
 * Turns clock hands by tween and hands out one clock per parent, reusing a clock found among its
 * direct children before making a new one.
 */
#include "ui/widgets/ui_clock.h"

#include <cmath>

#include "engine/tween/node_tweens.h"

namespace lw {

void UiClockView::Turn(float degrees, float seconds) {
  // Comes before the rotation is read: clearing completes the old turn, so the next starts from
  // its final angle and no quarter is lost.
  turn_.Clear();
  if (!IsRunning()) return;
  hand_.SetRotation(std::fmod(hand_.Rotation(), 360.0f));
  TweenRotate(turn_, hand_, hand_.Rotation() - degrees, seconds).SetEase(ClockTickEase).CompleteOnDispose();
}

IUiClock& UiClockPool::GetClock(Node& parent, bool forceStretchToParent, std::optional<Ease> ease,
                                std::optional<float> tickDuration) {
  for (const Node* child : parent.Children()) {
    if (auto* clock = child->Get<UiClockView>()) return *clock;
  }
  UiClockView& clock = views_.Instantiate(parent);
  clock.ClockTickEase = ease.value_or(clock.ClockTickEase);
  clock.TickDuration = tickDuration.value_or(clock.TickDuration);
  if (forceStretchToParent) clock.GetNode().FillParent();
  return clock;
}

}  // namespace lw
