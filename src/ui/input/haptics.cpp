/*
 * Turns a haptic request into a number for iOS and passes it to a process-wide stream; on other
 * platforms nothing is mapped or sent.
 */
#include "ui/input/haptics.h"

#include "engine/core/errors.h"
#include "engine/core/process_wide.h"
#include "engine/platform/platform.h"
#include "engine/reactive/subject.h"

namespace lw {
namespace {

struct IosHaptics {
  Subject<int> Requests;
};

}  // namespace

int MapToIosFeedbackType(HapticFeedbackType type) {
  using enum HapticFeedbackType;
  if (type < ImpactLight || type > SelectionChange) throw ArgumentError("type");
  // ImpactLight gives 1 and Failure 6, while SelectionChange, last in the enum, gives 0.
  return type == SelectionChange ? 0 : static_cast<int>(type) + 1;
}

void HapticFeedbackService::Vibrate(HapticFeedbackType feedbackType) {
  if (Platform::Get().Kind == PlatformKind::Ios)
    ProcessWide<IosHaptics>().Requests.OnNext(MapToIosFeedbackType(feedbackType));
}

}  // namespace lw
