/*
 * Turns readings of the uptime clock into frame lengths and rests.
 */
#include "engine/runtime/frame_pacer.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace lw {

double FramePacer::Uptime() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

FramePacer::Frame FramePacer::Begin(double now) {
  const double gap = now - std::exchange(lastStart_, now);
  if (gap >= ShortestAbsence) return {.Seconds = 0, .FollowsAbsence = true};
  return {.Seconds = std::min(gap, LongestFrame)};
}

double FramePacer::SecondsUntilNext(double now, int frameRate) {
  // At 50 frames a second, a frame due at 10.00 and finished at 10.01 rests 0.01; finished at
  // 10.10, it rests 0 and the grid restarts there.
  due_ = std::max(due_ + 1.0 / frameRate, now);
  return due_ - now;
}

}  // namespace lw
