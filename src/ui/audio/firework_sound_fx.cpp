/*
 * Compares the particle count with that of the last unmuted frame: from 3 to 5 plays one launch,
 * from 5 to 4 one burst.
 */
#include "ui/audio/firework_sound_fx.h"

#include <utility>

#include "engine/animation/particle_emitter.h"
#include "ui/audio/sound_service.h"

namespace lw {

void FireworkSoundFx::Update(float) {
  if (SoundService::MusicMuted()) return;
  const int before = std::exchange(numberOfParticles_, particles_.ParticleCount());
  if (numberOfParticles_ != before)
    SoundService::PlaySfx(numberOfParticles_ > before ? "firework_launch" : "firework_burst");
}

}  // namespace lw
