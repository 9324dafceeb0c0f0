/*
 * Runs coroutines across frames from one loop rather than by nested calls. Awaiting another
 * routine pushes its frame onto the run's stack, while awaiting a Wait registers a callback with
 * the frame loop. Both hand control back to Resume, which goes on with the top frame or returns
 * until the callback comes.
 */
#include "engine/scene/routine.h"

#include <memory>
#include <vector>

#include "engine/core/engine_log.h"
#include "engine/core/frame_loop.h"

namespace lw {

// A started routine with the nested ones that it is waiting for. Ending it only stops it; the frames go when the frame
// ends, so a routine that ends its own owner runs on safely to its next wait.
class RoutineRun {
 public:
  static Disposable Start(IDisposer& owner, Routine routine) {
    const auto run = std::make_shared<RoutineRun>(std::move(routine));
    // The run holds this disposable, which holds the run, so the run stays alive until disposal
    // clears end_.
    const Disposable end([run] {
      run->ended_ = true;
      run->wait_.Dispose();
      run->end_ = {};
      ReleaseAtFrameEnd(run);
    });
    // Set before the first Resume, which may already finish the routine or end its owner.
    run->end_ = end;
    owner.Add(end);
    run->Resume();
    return end;
  }

  explicit RoutineRun(Routine routine) : routine_(std::move(routine)) { Enter(routine_.frame_); }

  void Enter(Routine::Frame frame) {
    frame.promise().Run = this;
    stack_.push_back(frame);
  }

  void Suspend(const Wait& wait) {
    waiting_ = true;
    if (wait.kind_ == Wait::Kind::EndOfFrame) {
      FrameLoop::Add(wait_, FramePhase::EndOfFrame, [this] { Resume(); });
      return;
    }
    const auto now = wait.kind_ == Wait::Kind::GameTime ? &FrameLoop::Time : &FrameLoop::UnscaledTime;
    // A wait of 0 seconds begun in frame 10 is due at once, but the frame count holds it until
    // frame 11.
    FrameLoop::Add(wait_, FramePhase::Routines,
                   [this, now, due = now() + wait.seconds_, frame = FrameLoop::FrameCount()] {
                     if (FrameLoop::FrameCount() > frame && now() >= due) Resume();
                   });
  }

 private:
  void Resume() {
    wait_.Clear();
    waiting_ = false;
    while (!ended_ && !waiting_ && !stack_.empty()) {
      const Routine::Frame frame = stack_.back();
      frame.resume();
      // A frame that awaits another is not done, and stays below it until that one finishes.
      if (frame.done()) stack_.pop_back();
    }
    if (!stack_.empty()) return;
    Guarded([this] { routine_.await_resume(); });
    // Disposes through a copy, since the disposal itself clears end_.
    Disposable(end_).Dispose();
  }

  Routine routine_;
  std::vector<Routine::Frame> stack_;
  SerialDisposable wait_;
  Disposable end_;
  bool waiting_ = false;
  bool ended_ = false;
};

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

void Routine::await_suspend(Frame caller) const {
  caller.promise().Run->Enter(frame_);
}

void Routine::await_resume() const {
  if (frame_.promise().Error) std::rethrow_exception(frame_.promise().Error);
}

Wait Wait::NextFrame() {
  return {Kind::UnscaledTime, 0};
}

Wait Wait::EndOfFrame() {
  return {Kind::EndOfFrame, 0};
}

Wait Wait::Seconds(double seconds) {
  return {Kind::GameTime, seconds};
}

Routine Wait::Until(Callback<bool()> condition) {
  while (!condition()) co_await NextFrame();
}

void Wait::await_suspend(Routine::Frame caller) const {
  caller.promise().Run->Suspend(*this);
}

Disposable StartRoutine(IDisposer& owner, Routine routine) {
  return RoutineRun::Start(owner, std::move(routine));
}

}  // namespace lw
