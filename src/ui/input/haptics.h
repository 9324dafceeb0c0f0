#pragma once

#include "engine/core/enum.h"
#include "engine/reactive/observable.h"

namespace lw {

LW_ENUM(HapticFeedbackType, ImpactLight = 0, ImpactMedium, ImpactHeavy, Success, Warning, Failure, SelectionChange);

// The number by which iOS knows the type.
int MapToIosFeedbackType(HapticFeedbackType type);

// Only iOS vibrates; elsewhere a request does nothing.
class HapticFeedbackService {
 public:
  static void Vibrate(HapticFeedbackType feedbackType);
};

}  // namespace lw
