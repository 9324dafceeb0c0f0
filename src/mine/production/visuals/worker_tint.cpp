/*
 * Makes an area's workers blink in a tint while a tinting manager effect is active or the stash
 * holds something. The two inputs are combined into one flag, and blink_ owns the running tween.
 */
#include "mine/production/visuals/worker_tint.h"

#include "engine/core/errors.h"
#include "engine/tween/tween.h"
#include "managers/area/manageable_model.h"

namespace lw {

WorkerTintAnimationController::WorkerTintAnimationController(const AbstractManageableModel& area,
                                                             ITintableWorkerView& view,
                                                             const WorkerTintAnimationConfig& config,
                                                             const ReadOnlyProperty<double>& stash)
    : view_(view), config_(config) {
  const auto blinks = [](const IManagerEffect* effect, double stashed) {
    return (effect && effect->TintsWorkers() && effect->IsActive()) || stashed > 0;
  };
  // Without DistinctUntilChanged, every change of the stash would start the blink over.
  CombineLatest(area.ActiveEffect(), stash, blinks).DistinctUntilChanged().Subscribe(Disposer(), [this](bool blinking) {
    blinking ? StartBlinking() : StopBlinking();
  });
}

void WorkerTintAnimationController::StartBlinking() {
  const std::optional<Color> tint = Color::Parse(config_.TintColor);
  if (!tint) throw ArgumentError("TintColor is not a colour: " + config_.TintColor);

  Sequence blink = TweenSequence(blink_);
  const auto fade = [&](Color from, Color to, Ease ease) {
    // Each fade takes half of BlinkTime, so a value of 1 gives 0.5 seconds to the tint and 0.5
    // back.
    return TweenValue(blink, from, to, config_.BlinkTime / 2, [this](Color color) { view_.SetColorTint(color); })
        .SetEase(ease);
  };
  // The loop has no end of its own and runs until blink_ is cleared or replaced.
  blink.Append(fade(Color{}, *tint, config_.EaseIn))
      .Append(fade(*tint, Color{}, config_.EaseOut))
      .SetLoops(Tween::Forever, LoopType::Yoyo);
}

void WorkerTintAnimationController::StopBlinking() {
  blink_.Clear();
  // The tween may have been stopped halfway through a fade, so the colour has to be put back by
  // hand.
  view_.SetColorTint(Color{});
}

}  // namespace lw
