#pragma once

#include <optional>

#include "engine/audio/audio.h"
#include "engine/container/inject.h"

namespace lw {

// Birdsong at the surface, which gives way to the sounds of the cave as the mine's camera goes down. Both count as
// sound effects, and are silent while the mine is not shown.
class Ambience final : public IDisposable {
 public:
  LW_INJECT(Ambience(IDisposer& disposer));
  void Dispose() override;

  // In decibels, for a camera that far above its first height, in design pixels.
  static float BirdsVolume(float rise);
  static float CaveVolume(float rise);

 private:
  void FollowCamera();

  AudioSource birds_;
  AudioSource cave_;
  std::optional<float> cameraPositionYOffset_;
  // The height that the volumes were last worked out for; none while there was no camera.
  std::optional<float> heightHeard_;
};

}  // namespace lw
