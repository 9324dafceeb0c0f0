/*
 * Advances the game's clocks and runs the actions of every phase, in enumerator order, once per
 * Step. All of it works on one process-wide state, so Add, Step and the clock getters see the same
 * loop. Step sets the clocks before any action runs and frees pending objects after the last
 * phase.
 */
#include "engine/core/frame_loop.h"

#include <array>

#include "engine/core/callback_list.h"
#include "engine/core/process_wide.h"

namespace lw {
namespace {

// Relies on Layout being the last enumerator; a phase added after it would have no list.
constexpr auto PhaseCount = static_cast<std::size_t>(FramePhase::Layout) + 1;

struct FrameLoopState {
  std::array<CallbackList<>, PhaseCount> Phases;
  double Delta = 0;
  double Time = 0;
  double UnscaledDelta = 0;
  double UnscaledTime = 0;
  double FixedBacklog = 0;
  double TimeScale = 1;
  std::int64_t FrameCount = 0;
};

FrameLoopState& Loop() {
  return ProcessWide<FrameLoopState>();
}

void RunFixedSteps(FrameLoopState& loop, CallbackList<>& actions) {
  // After a stall, catching up on every step would only cause the next stall.
  constexpr double LongestBacklog = 0.34;
  // A frame of 0.05 s from an empty backlog runs two steps and carries about 0.01 s over. The cap
  // allows at most 17 steps a frame, and game time beyond it is dropped. During a step Delta()
  // still gives the whole frame's time, not FixedDelta.
  loop.FixedBacklog = std::min(loop.FixedBacklog + loop.Delta, LongestBacklog);
  for (; loop.FixedBacklog >= FrameLoop::FixedDelta; loop.FixedBacklog -= FrameLoop::FixedDelta) actions.Call();
}

}  // namespace

Disposable FrameLoop::Add(IDisposer& owner, FramePhase phase, Action action) {
  return Loop().Phases[static_cast<std::size_t>(phase)].Add(owner, std::move(action));
}

void FrameLoop::Step(double seconds) {
  FrameLoopState& loop = Loop();
  ++loop.FrameCount;
  loop.UnscaledDelta = seconds;
  loop.UnscaledTime += seconds;
  loop.Delta = seconds * loop.TimeScale;
  loop.Time += loop.Delta;

  for (std::size_t phase = 0; phase < PhaseCount; ++phase) {
    if (static_cast<FramePhase>(phase) == FramePhase::FixedUpdate) {
      RunFixedSteps(loop, loop.Phases[phase]);
    } else {
      loop.Phases[phase].Call();
    }
  }
  // Has to come last: objects released during a phase stay usable for the rest of the frame.
  ReleasePending();
}

double FrameLoop::Delta() {
  return Loop().Delta;
}

double FrameLoop::Time() {
  return Loop().Time;
}

double FrameLoop::UnscaledDelta() {
  return Loop().UnscaledDelta;
}

double FrameLoop::UnscaledTime() {
  return Loop().UnscaledTime;
}

std::int64_t FrameLoop::FrameCount() {
  return Loop().FrameCount;
}

void FrameLoop::SetTimeScale(double scale) {
  // Step has already computed the current Delta, so a change made during a frame counts from the
  // next one. At 0 game time stands still and fixed steps stop, while unscaled time runs on.
  Loop().TimeScale = scale;
}

}  // namespace lw
