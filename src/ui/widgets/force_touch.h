#pragma once

#include "engine/json/fields.h"
#include "engine/reactive/command.h"
#include "engine/tween/ease.h"
#include "ui/input/haptics.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// The press-and-hold button, <ForceTouchButton> in a template. Only a short tap is a click. A press ends early when
// the pointer leaves the button or the button ceases to be interactable.
class ForceTouchButton final : public VtlButton {
 public:
  // A press that lasts longer, in real seconds, is a hold.
  static constexpr double ClickTimeThreshold = 0.3;
  // The force reported for a hold, since no pressure is measured.
  static constexpr float LongPressForce = 4.0f / 9;

  ForceTouchButton();

  // A hold begins, lasts another frame, ends.
  Observable<Unit> OnForceTouchStart() const { return started_; }
  Observable<float> OnHardForceTouch() const { return held_; }
  Observable<Unit> OnForceTouchEnd() const { return ended_; }
  // The release of a press that was refused.
  Observable<Unit> OnPointerUpAsNonInteractable() const { return refused_; }

 private:
  enum class TouchState { None, Click, LongPress };

  void OnPointerClick(const PointerEvent& event) override;
  void Update(float deltaSeconds) override;
  void BeginTouch();
  void EndTouch();

  Subject<> started_;
  Subject<float> held_;
  Subject<> ended_;
  Subject<> refused_;
  TouchState touchState_ = TouchState::None;
  double touchStartTime_ = 0;
  bool touchStarted_ = false;
  bool clickSpent_ = false;
};

// How a held button repeats: the delay eases from the first value to the second.
struct ForceTouchConfig {
  double StartDelayTime = 0.1;
  double EndDelayTime = 0.02;
  double DelayTransitionTime = 1.5;
  Ease DelayTransitionEase = Ease::Linear;
  HapticFeedbackType FeedbackType = HapticFeedbackType::ImpactLight;
  LW_FIELDS(StartDelayTime, EndDelayTime, DelayTransitionTime, DelayTransitionEase, FeedbackType)

  double CalculateDelayTime(double secondsHeld) const;
};

enum class ForceTouchEvent { OnClick, OnForceTouchStart, OnHardForceTouch, OnForceTouchEnd };

// A command that also hears what happens to a press-and-hold button. Copies are the same command.
class ReactiveForceTouchCommand : public ReactiveCommand<> {
 public:
  ReactiveForceTouchCommand(IDisposer& owner, const Observable<bool>& canExecute, bool initially = true);

  Observable<ForceTouchEvent> Events() const { return events_; }
  Observable<Unit> On(ForceTouchEvent event) const;

  // The safe one does nothing while the command cannot execute.
  void TriggerEvent(ForceTouchEvent event) const { events_.OnNext(event); }
  void TriggerEventSafe(ForceTouchEvent event) const;

  // The button is interactable while the command can execute, and triggers its events; the end of a hold always gets
  // through. The binding ends with the owner, the button or the command, or when the result is disposed.
  Disposable BindTo(IDisposer& owner, ForceTouchButton& button) const;

 protected:
  // The same, given as the owner for whatever else belongs to the binding.
  std::shared_ptr<CompositeDisposable> Bind(IDisposer& owner, ForceTouchButton& button) const;

 private:
  Subject<ForceTouchEvent> events_;
};

// Executes once for a tap, and faster and faster while its button is held, each time with a sound and a haptic.
class HapticReactiveForceTouchCommand : public ReactiveForceTouchCommand {
 public:
  using ReactiveForceTouchCommand::ReactiveForceTouchCommand;

  // The sound is that of any button unless `playSound` is given.
  Disposable BindTo(IDisposer& owner, ForceTouchButton& button, const ForceTouchConfig& config = {},
                    Action playSound = {}) const;
};

}  // namespace lw
