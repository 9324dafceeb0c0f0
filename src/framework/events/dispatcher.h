#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/timers.h"

namespace lw {

class Routine;

// The frame loop and the application's life cycle, for classes that are not components.
class IDispatcher {
 public:
  virtual ~IDispatcher() = default;

  // Runs the action later, in its turn and never inside this call; or a routine (engine/scene/routine.h), from now on.
  virtual Disposable Post(IDisposer& owner, Action action) = 0;
  virtual Disposable StartCoroutine(IDisposer& owner, Routine routine) = 0;

  // True on going into the background and false on return; and each of the two alone. Nothing is replayed.
  virtual Observable<bool> OnApplicationPause() = 0;
  Observable<Unit> OnApplicationPauseEnter();
  Observable<Unit> OnApplicationPauseLeave();
  virtual Observable<Unit> OnApplicationQuit() = 0;

  // A unit per frame or fixed step; NextFrame gives one and ends.
  virtual Observable<Unit> EveryUpdate() = 0;
  virtual Observable<Unit> EveryLateUpdate() = 0;
  virtual Observable<Unit> EveryFixedUpdate() = 0;
  virtual Observable<Unit> NextFrame(FrameCountType timing = FrameCountType::Update) = 0;
};

// Tests use it too, and raise pause and quit through AppEvents.
class ReactiveDispatcher final : public Implements<IDispatcher> {
 public:
  Disposable Post(IDisposer& owner, Action action) override;
  Disposable StartCoroutine(IDisposer& owner, Routine routine) override;

  Observable<bool> OnApplicationPause() override;
  Observable<Unit> OnApplicationQuit() override;

  Observable<Unit> EveryUpdate() override { return lw::EveryUpdate(); }
  Observable<Unit> EveryLateUpdate() override { return lw::EveryLateUpdate(); }
  Observable<Unit> EveryFixedUpdate() override { return lw::EveryFixedUpdate(); }
  Observable<Unit> NextFrame(FrameCountType timing = FrameCountType::Update) override { return lw::NextFrame(timing); }
};

}  // namespace lw
