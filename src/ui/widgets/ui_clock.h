#pragma once

#include <optional>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/tween/ease.h"
#include "framework/views/view_factory.h"

namespace lw {

// The small clock beside a countdown. A turn that is still going on ends at once when the next begins.
class IUiClock {
 public:
  virtual ~IUiClock() = default;

  // Turn the hand by a quarter, and all the way round.
  virtual void Tick() = 0;
  virtual void MakeFullRotation() = 0;
};

class UiClockView final : public View, public IUiClock {
 public:
  void Tick() override { Turn(90, TickDuration); }
  void MakeFullRotation() override { Turn(360, FullRotationDuration); }

  Ease ClockTickEase = Ease::OutBounce;
  float TickDuration = 0.36f;
  float FullRotationDuration = 1;

 private:
  void Turn(float degrees, float seconds);

  Node& hand_ = Child("Hand");
  SerialDisposable turn_;
};

class IUiClockPool {
 public:
  virtual ~IUiClockPool() = default;

  // The one clock of a node, which lives as long as the node. The settings count only when it is made.
  virtual IUiClock& GetClock(Node& parent, bool forceStretchToParent = false, std::optional<Ease> ease = {},
                             std::optional<float> tickDuration = {}) = 0;
};

// The clock of a countdown under `parent`, which ticks at each change of `secondsLeft` until `owner` ends.
template <class Seconds>
IUiClock& TickingClock(IUiClockPool& clocks, Node& parent, const Seconds& secondsLeft, IDisposer& owner) {
  IUiClock& clock = clocks.GetClock(parent);
  secondsLeft.SkipLatestValueOnSubscribe().Subscribe(owner, [&clock] { clock.Tick(); });
  return clock;
}

class UiClockPool final : public Implements<IUiClockPool> {
 public:
  LW_INJECT(UiClockPool(IViewFactory<UiClockView>& views)) : views_(views) {}

  IUiClock& GetClock(Node& parent, bool forceStretchToParent, std::optional<Ease> ease,
                     std::optional<float> tickDuration) override;

 private:
  IViewFactory<UiClockView>& views_;
};

}  // namespace lw
