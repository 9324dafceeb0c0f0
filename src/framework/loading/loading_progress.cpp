/*
 * Publishes the share of the build's steps taken so far: the 5th gives 5/17, about 0.29, and from
 * the 17th on it stays at 1.
 */
#include "framework/loading/loading_progress.h"

#include <algorithm>

#include "framework/events/event_bus.h"

namespace lw {

void LoadingProgressBarService::Increment(std::string label) {
  constexpr float StepsToFullBar = 17;
  bus_.Publish(LoadProgressEvent{std::min(static_cast<float>(++steps_) / StepsToFullBar, 1.0f), std::move(label)});
}

}  // namespace lw
