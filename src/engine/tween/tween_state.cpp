#include "engine/tween/tween_state.h"

#include <algorithm>
#include <limits>
#include <ranges>

#include "engine/core/engine_log.h"
#include "engine/core/numeric.h"

namespace lw {
namespace {

// Sums of frame lengths fall a hair short of the round durations that they add up to.
constexpr double TimeTolerance = 1e-7;

}  // namespace

double TweenState::TotalSeconds() const {
  return Passes == Tween::Forever ? std::numeric_limits<double>::infinity() : PassSeconds * Passes;
}

void TweenState::Seek(double time, bool withCallbacks) {
  // A part's handler may complete the whole sequence, which must not play that part again.
  const bool wasSeeking = std::exchange(seeking_, true);
  try {
    Show(time, withCallbacks);
  } catch (...) {
    EngineLog::CurrentException();
    Kill();
  }
  seeking_ = wasSeeking;
}

void TweenState::Show(double time, bool withCallbacks) {
  if (HasLostTarget()) Kill();
  const double played = time + TimeTolerance;
  if (!Active || (played < 0 && !started_)) return;
  if (!std::exchange(started_, true) && Begin) step_ = Begin();

  const bool isOver = time + TimeTolerance >= TotalSeconds();
  const int pass = isOver ? Passes - 1 : PassSeconds > 0 ? std::max(FloorToInt(played / PassSeconds), 0) : 0;
  // However many passes a jump covers, it plays only the last few.
  constexpr int MostPassesAtOnce = 100;
  pass_ = std::clamp(pass_, pass - MostPassesAtOnce, pass);
  for (; pass_ < pass && Active; ++pass_) {
    ShowPass(PassSeconds, withCallbacks);
    if (Looping != LoopType::Yoyo) RewindParts(-1);
  }

  ShowPass(isOver ? PassSeconds : time - pass * PassSeconds, withCallbacks);
  Finished = isOver;
  if (!isOver || !Active) return;

  if (IsPart) {
    Notify(OnComplete, withCallbacks);
  } else {
    End(withCallbacks);
  }
}

void TweenState::ShowPass(double time, bool withCallbacks) {
  if (!Active) return;
  if (time < -TimeTolerance) RewindParts(-1);
  double progress = PassSeconds > 0 ? Clamp01(time / PassSeconds) : time >= -TimeTolerance;
  if (Looping == LoopType::Yoyo && pass_ % 2 == 1) progress = 1 - progress;
  progress = EaseValue(Easing, progress);
  if (step_) step_(Looping == LoopType::Incremental ? pass_ + progress : progress);
  if (time >= -TimeTolerance) ShowParts(progress * PassSeconds, withCallbacks);
}

void TweenState::ShowParts(double time, bool withCallbacks) {
  if (time < partsTime_) return RewindParts(time);
  partsTime_ = time;
  for (std::size_t i = 0; i < Parts.size() && Active; ++i) {
    const Part part = Parts[i];
    if (part.Start > time + TimeTolerance) break;
    if (!part.State->Finished && !part.State->seeking_) part.State->Seek(time - part.Start, withCallbacks);
  }
}

// From the last to the first, so that of several parts that change one value, the earliest has the last word.
void TweenState::RewindParts(double time) {
  for (const Part& part : std::views::reverse(Parts)) {
    const bool wasReached = part.Start <= partsTime_ + TimeTolerance;
    if (wasReached && time < part.Start + part.State->TotalSeconds()) part.State->Seek(time - part.Start, false);
  }
  partsTime_ = time;
}

void TweenState::Complete(bool withCallbacks) {
  if (!Active || std::exchange(completing_, true)) return;
  if (Passes == Tween::Forever) Passes = pass_ + 1;
  Seek(TotalSeconds(), withCallbacks);
  Kill();
}

// The tween is over before its handlers run, so they may start the next one in the same slot.
void TweenState::End(bool reportCompletion) {
  if (!std::exchange(Active, false)) return;
  Tie.Dispose();
  if (reportCompletion && OnComplete) Guarded(OnComplete);
  for (const Part& part : Parts) part.State->Kill();
  Owned.Dispose();
  if (OnKill) Guarded(OnKill);
}

void TweenState::Release() {
  Active = false;
  for (const Part& part : std::exchange(Parts, {})) part.State->Release();
  OnComplete = nullptr;
  OnKill = nullptr;
  Begin = nullptr;
  step_ = nullptr;
}

void TweenState::Notify(const Action& handler, bool withCallbacks) const {
  if (withCallbacks && Active && handler) Guarded(handler);
}

}  // namespace lw
