#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/callback.h"
#include "engine/core/disposable.h"

namespace lw {

class RoutineRun;

// Work that is spread over frames, written as a coroutine:
//
//   Routine Intro::Play(int pages) {
//     co_await Wait::Seconds(0.5);
//     for (int page = 0; page < pages; ++page) co_await ShowPage(page);  // another Routine
//   }
//   StartRoutine(*this, Play(3));
//
// A routine outlives the call that made it: take parameters by value, and never make one from a capturing lambda.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type {
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Error = std::current_exception(); }

    RoutineRun* Run = nullptr;
    std::exception_ptr Error;
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  ~Routine();

  // Awaiting a routine runs it to its end, and passes on what it throws.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Frame caller) const;
  void await_resume() const;

 private:
  friend class RoutineRun;
  explicit Routine(Frame frame) : frame_(frame) {}

  Frame frame_;
};

// What a routine can wait for.
class [[nodiscard]] Wait {
 public:
  // The update of the next frame; the end of this frame (of the next one, when this is already the end).
  static Wait NextFrame();
  static Wait EndOfFrame();
  // At least a frame, and at least this long in game time.
  static Wait Seconds(double seconds);
  // Until the condition holds, asked now and then once a frame.
  static Routine Until(Callback<bool()> condition);

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Frame caller) const;
  void await_resume() const noexcept {}

 private:
  friend class RoutineRun;
  enum class Kind { GameTime, UnscaledTime, EndOfFrame };
  Wait(Kind kind, double seconds) : kind_(kind), seconds_(seconds) {}

  Kind kind_;
  double seconds_;
};

// Runs the routine up to its first wait at once. It is never resumed after the owner has ended or the result has been
// disposed, which may happen from inside the routine. An exception that escapes it is logged.
Disposable StartRoutine(IDisposer& owner, Routine routine);

}  // namespace lw
