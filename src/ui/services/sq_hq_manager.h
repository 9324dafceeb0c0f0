#pragma once

#include "engine/container/inject.h"
#include "engine/core/enum.h"

namespace lw {

LW_ENUM(QualitySetting, Automatic = 0, SD = 1, HD = 2);

// Decides whether sprites may be drawn from their high-definition twins; the engine then picks one at each draw.
// Automatic follows the window as it is resized.
class SqHqManager final : public Implements<ITickable> {
 public:
  static QualitySetting Setting();
  static void ForceQualitySetting(QualitySetting setting);

  static bool ShouldUseHdAssets();
  // What the window's shorter side has to measure, in pixels.
  static int MinResolutionForHq();

  void Tick() override;
};

}  // namespace lw
