#pragma once

#include <string>

#include "engine/container/inject.h"

namespace lw {

class IEventBus;

// The game build has taken a step; `Percentage` runs from 0 to 1.
struct LoadProgressEvent {
  float Percentage = 0;
  std::string Description;
};

// The savegame level or the game scene could not be built, and loading has stopped.
struct LoadFailedEvent {
  std::string Reason;
  // The game's own files are at fault, not the savegame.
  bool ContentFault = false;
};

// Counts the labelled steps of the game build, and publishes each.
class LoadingProgressBarService {
 public:
  LW_INJECT(LoadingProgressBarService(IEventBus& bus)) : bus_(bus) {}

  void Reset() { steps_ = 0; }
  void Increment(std::string label);

 private:
  IEventBus& bus_;
  int steps_ = 0;
};

}  // namespace lw
