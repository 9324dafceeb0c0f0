/*
 * Tells taps from holds on a button, and repeats a command while a hold lasts. A press starts a
 * clock that Update checks each frame; past the threshold the press becomes a hold, which is
 * reported as it starts, continues and ends. Bind forwards these reports to a command's event
 * stream. The haptic command listens to that stream: a click executes it once, a start sets
 * HoldRepeater going and an end stops it.
 */
#include "ui/widgets/force_touch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/frame_loop.h"
#include "engine/reactive/timers.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

// Executes a command again and again, from Start to Stop.
class HoldRepeater final : public IDisposable {
 public:
  HoldRepeater(ReactiveCommand<> command, const ForceTouchConfig& config, Action playSound)
      : command_(std::move(command)), config_(config), playSound_(std::move(playSound)) {}

  void Start() {
    startTime_ = FrameLoop::UnscaledTime();
    // The first execution comes at once; only the later ones wait for a delay.
    Step();
  }
  // Clear cancels the planned step but leaves pending_ usable for the next hold, whereas Dispose
  // ends it for good.
  void Stop() { pending_.Clear(); }
  void Dispose() override { pending_.Dispose(); }

 private:
  // The next step is planned first, so that an execution which ends the hold also cancels it.
  void Step() {
    const double delay = config_.CalculateDelayTime(FrameLoop::UnscaledTime() - startTime_);
    After(
        pending_, delay, [this] { Step(); }, TimeBase::Unscaled);
    command_.Execute();
    playSound_();
    HapticFeedbackService::Vibrate(config_.FeedbackType);
  }

  ReactiveCommand<> command_;
  // A copy, because the caller's config may be a temporary, as the default argument of BindTo is.
  ForceTouchConfig config_;
  Action playSound_;
  double startTime_ = 0;
  SerialDisposable pending_;
};

}  // namespace

ForceTouchButton::ForceTouchButton() {
  Events().Subscribe(*this, [this](const ButtonEvent& event) {
    if (event.What == ButtonEvent::Kind::Down) {
      clickSpent_ = false;
      touchStarted_ = event.Interactable;
      if (touchStarted_) BeginTouch();
    } else if (event.What == ButtonEvent::Kind::Up) {
      EndTouch();
      // Reported only if the button was not interactable at the press and still is not at the
      // release.
      if (!touchStarted_ && !event.Interactable) refused_.OnNext();
    }
  });
}

void ForceTouchButton::OnPointerClick(const PointerEvent& event) {
  // A click counts only if the button is in the same state as when it was pressed. Pressed while
  // enabled and released while disabled, it is neither accepted nor refused.
  if (!clickSpent_ && touchStarted_ == Interactable()) VtlButton::OnPointerClick(event);
}

void ForceTouchButton::Update(float) {
  if (!Interactable() || !IsPointerInside()) {
    // Spends the click as well, so moving the pointer back inside before the release does not make
    // it a tap.
    clickSpent_ = true;
    EndTouch();
  } else if (touchState_ == TouchState::LongPress) {
    held_.OnNext(LongPressForce);
  } else if (FrameLoop::UnscaledTime() - touchStartTime_ > ClickTimeThreshold) {
    clickSpent_ = true;
    touchState_ = TouchState::LongPress;
    started_.OnNext();
  }
}

void ForceTouchButton::BeginTouch() {
  touchState_ = TouchState::Click;
  touchStartTime_ = FrameLoop::UnscaledTime();
  SetUpdating(true);
}

void ForceTouchButton::EndTouch() {
  SetUpdating(false);
  // The state is reset before the end is reported, so the release that follows a hold already
  // broken off reports nothing more.
  if (std::exchange(touchState_, TouchState::None) == TouchState::LongPress) ended_.OnNext();
}

// With the default config, 0.75 seconds is half of the transition, so the delay is halfway from
// 0.1 to 0.02, which is 0.06. From 1.5 seconds on it stays at 0.02. A transition time of 0 gives
// the end delay at once, without a division.
double ForceTouchConfig::CalculateDelayTime(double secondsHeld) const {
  const double share = secondsHeld < DelayTransitionTime ? secondsHeld / DelayTransitionTime : 1;
  return std::lerp(StartDelayTime, EndDelayTime, EaseValue(DelayTransitionEase, share));
}

ReactiveForceTouchCommand::ReactiveForceTouchCommand(IDisposer& owner, const Observable<bool>& canExecute,
                                                     bool initially)
    : ReactiveCommand<>(owner, canExecute, initially) {
  owner.OnDisposal([events = events_] { events.OnCompleted(); });
}

Observable<Unit> ReactiveForceTouchCommand::On(ForceTouchEvent event) const {
  return events_.Where([event](ForceTouchEvent happened) { return happened == event; }).AsUnit();
}

void ReactiveForceTouchCommand::TriggerEventSafe(ForceTouchEvent event) const {
  if (CanExecute().Value()) TriggerEvent(event);
}

Disposable ReactiveForceTouchCommand::BindTo(IDisposer& owner, ForceTouchButton& button) const {
  return Disposable([binding = Bind(owner, button)] { binding->Dispose(); });
}

std::shared_ptr<CompositeDisposable> ReactiveForceTouchCommand::Bind(IDisposer& owner, ForceTouchButton& button) const {
  using enum ForceTouchEvent;
  const auto binding = std::make_shared<CompositeDisposable>();
  // The handle and the binding hold each other, so the binding lives on even if the caller drops
  // the result, until the owner, the button or the command ends it.
  const Disposable end = Disposable([binding] { binding->Dispose(); }).AddTo(owner).AddTo(button).AddTo(*binding);
  DoOnCompleted([end] { end.Dispose(); }).Subscribe(*binding, [] {});
  CanExecute().Subscribe(*binding, [&button](bool allowed) { button.SetInteractable(allowed); });
  button.OnClick().Subscribe(*binding, [self = *this] { self.TriggerEventSafe(OnClick); });
  button.OnForceTouchStart().Subscribe(*binding, [self = *this] { self.TriggerEventSafe(OnForceTouchStart); });
  button.OnHardForceTouch().Subscribe(*binding, [self = *this] { self.TriggerEventSafe(OnHardForceTouch); });
  // Not the safe trigger: when the command can no longer execute, the button is disabled and the
  // hold ends, and a guarded event would be lost and leave the repeater running.
  button.OnForceTouchEnd().Subscribe(*binding, [self = *this] { self.TriggerEvent(OnForceTouchEnd); });
  return binding;
}

Disposable HapticReactiveForceTouchCommand::BindTo(IDisposer& owner, ForceTouchButton& button,
                                                   const ForceTouchConfig& config, Action playSound) const {
  if (!playSound) playSound = [] { SoundService::PlaySfxButtonGeneral(); };
  const auto binding = Bind(owner, button);
  // The repeater belongs to the same binding as the subscriptions below that refer to it, so they
  // end together.
  auto& repeater = Make<HoldRepeater>(*binding, *this, config, playSound);
  On(ForceTouchEvent::OnClick).Subscribe(*binding, [self = *this, playSound] {
    self.Execute();
    playSound();
  });
  On(ForceTouchEvent::OnForceTouchStart).Subscribe(*binding, [&repeater] { repeater.Start(); });
  On(ForceTouchEvent::OnForceTouchEnd).Subscribe(*binding, [&repeater] { repeater.Stop(); });
  return Disposable([binding] { binding->Dispose(); });
}

}  // namespace lw
