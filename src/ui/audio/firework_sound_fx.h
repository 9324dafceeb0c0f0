#pragma once

#include "engine/scene/component.h"

namespace lw {

class ParticleEmitter;

// What `firework-sound="true"` adds to <Particles>: a launch as particles appear and a burst as they die, unless the
// music is muted.
class FireworkSoundFx final : public Component {
 public:
  explicit FireworkSoundFx(ParticleEmitter& particles) : particles_(particles) { SetUpdating(true); }

 private:
  void Update(float deltaSeconds) override;

  ParticleEmitter& particles_;
  int numberOfParticles_ = 0;
};

}  // namespace lw
