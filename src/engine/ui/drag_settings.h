#pragma once

#include "engine/core/process_wide.h"
#include "engine/ui/pointer.h"

namespace lw {

// Lets a developer try another drag threshold, in design pixels.
struct DragSettings {
  static DragSettings& Get() { return ProcessWide<DragSettings>(); }

  float Threshold = Pointer::DragThreshold;
};

}  // namespace lw
