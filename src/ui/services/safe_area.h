#pragma once

#include "engine/scene/component.h"

namespace lw {

// The strips of the screen that a phone's notch and home bar cover, in design pixels. A window has none, unless a
// development switch simulates them.
class SafeAreaHelper {
 public:
  static bool VerticalSafeAreaIsPresent();
  static float TopSafeAreaHeight();
  static float BottomSafeAreaHeight();
};

// What `safe-area="true"` adds to a node that fills its canvas: it keeps clear of those strips.
class SafeAreaUIFixer final : public Component {
 private:
  void Start() override;
};

}  // namespace lw
