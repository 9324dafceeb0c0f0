#pragma once

#include <cstdint>

#include "engine/reactive/observable.h"

namespace lw {

// Timers fire in the frame's Timers phase, in the order in which they fell due: never early, up to a frame late, and
// never inside the call or the turn that started them, so a chain of zero-length timers takes one step a frame.
// What escapes an action is logged, and the other timers still run.

// Runs the action once, unless the owner ends or the result is disposed first.
Disposable After(IDisposer& owner, double seconds, Action action, TimeBase base = TimeBase::Game);

// Runs the action after each period. It does not drift, and fires at most once a frame: missed periods are skipped.
Disposable Every(IDisposer& owner, double seconds, Action action, TimeBase base = TimeBase::Game);

// Runs the action on the timers' next turn. Actions keep the order in which they were posted.
Disposable Post(IDisposer& owner, Action action);

// The same as streams, with a timer of its own for each subscriber. The periodic ones count 0, 1, 2, ...
Observable<Unit> Timer(double seconds, TimeBase base = TimeBase::Game);
Observable<std::int64_t> Timer(double firstAfter, double period, TimeBase base = TimeBase::Game);
Observable<std::int64_t> Interval(double period, TimeBase base = TimeBase::Game);

enum class FrameCountType { Update, FixedUpdate, EndOfFrame };

// One unit per frame, or per fixed step.
Observable<Unit> EveryUpdate();
Observable<Unit> EveryLateUpdate();
Observable<Unit> EveryFixedUpdate();

// One unit, then completion: in the next frame's update, at the next fixed step, or when this frame ends.
Observable<Unit> NextFrame(FrameCountType timing = FrameCountType::Update);

}  // namespace lw
