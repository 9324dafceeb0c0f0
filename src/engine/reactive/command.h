#pragma once

#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

namespace lw {

// An action that is not always allowed. Its subscribers are what it does; a button shows CanExecute and calls Execute.
// Copies are the same command. `ReactiveCommand<>` takes no argument.
template <class T = Unit>
class ReactiveCommand : public Observable<T> {
 public:
  // Always allowed.
  ReactiveCommand() : ReactiveCommand(Subject<T>()) {}

  // Allowed as the stream says, and disposed with the owner.
  ReactiveCommand(IDisposer& owner, const Observable<bool>& canExecute, bool initially = true) : ReactiveCommand() {
    canExecute_.Set(initially);
    canExecute_.Follow(owner, canExecute.TakeUntil(disposed_.IfTrue()));
    owner.OnDisposal([command = *this] { command.Dispose(); });
  }

  ReadOnlyProperty<bool> CanExecute() const { return canExecute_; }

  // Runs the subscribers if that is allowed, and says whether it was.
  bool Execute(const T& argument) const {
    if (!canExecute_.Value() || disposed_.Value()) return false;
    executions_.OnNext(argument);
    return true;
  }
  bool Execute() const requires std::same_as<T, Unit> { return Execute(Unit{}); }

  // A disposed command completes both its streams and never runs again.
  void Dispose() const {
    const ReactiveCommand pin = *this;
    pin.disposed_.Set(true);
    pin.canExecute_.Dispose();
    pin.canExecute_.Set(false);
    pin.executions_.OnCompleted();
  }
  bool IsDisposed() const { return disposed_.Value(); }

 private:
  explicit ReactiveCommand(const Subject<T>& executions) : Observable<T>(executions), executions_(executions) {}

  Subject<T> executions_;
  ReactiveProperty<bool> canExecute_{true};
  ReactiveProperty<bool> disposed_;
};

}  // namespace lw
