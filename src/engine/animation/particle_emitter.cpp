/*
 * Throws out particles, ages them and draws them. Play begins a run with a burst, and Update
 * removes the expired and lets EmitFor add new ones at the set rate until the run's duration is
 * over. A particle stores only its start values and its age, from which Draw works out place, size
 * and colour.
 */
#include "engine/animation/particle_emitter.h"

#include <algorithm>

#include "engine/core/numeric.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace lw {

// Seeded from the looks' chance, so that making an emitter at any moment leaves the game's luck alone; with a source of
// its own, what it plays on screen does too.
ParticleEmitter::ParticleEmitter(const ParticleSettings& settings)
    : settings_(settings), random_(Random::Looks().Next()) {
  const float life = settings_.Life.Max;
  // The farthest a particle can get from the area: speed 100, life 2, gravity 50 and width 10
  // without growth give 200 + 100 + 10 = 310.
  reach_ = settings_.Speed.Max * life + settings_.Gravity.Length() * life * life / 2 +
           settings_.Width.Max * std::max(settings_.EndScale, 1.0f);
  WatchVisibility();
}

void ParticleEmitter::OnEnable() {
  if (settings_.PlaysWhenEnabled) Play();
}

void ParticleEmitter::OnDisable() {
  Stop();
  Clear();
}

void ParticleEmitter::Play() {
  emitting_ = true;
  runTime_ = 0;
  // Needed even for a burst of 0, since Emit also turns updating on.
  Emit(settings_.Burst);
}

void ParticleEmitter::Emit(int count) {
  constexpr int MostParticles = 1000;
  const Rect area = GetNode().LocalRect();
  // With 980 alive, a request for 50 makes 20, and the rest are dropped.
  for (count = std::min(count, MostParticles - ParticleCount()); count > 0; --count) {
    Particle& particle = particles_.emplace_back();
    particle.Origin = {Pick({area.Min.X, area.Max.X}), Pick({area.Min.Y, area.Max.Y})};
    const Vec2 direction = Transform::From({}, Pick(settings_.Angle)).XAxis;
    particle.Velocity = direction * Pick(settings_.Speed);
    // Draw divides by the life, so it must not be 0.
    particle.Life = std::max(Pick(settings_.Life), 0.01f);
    particle.Width = Pick(settings_.Width);
    particle.Spin = Pick(settings_.Spin);
  }
  SetUpdating(true);
}

Rect ParticleEmitter::Bounds() const {
  const Rect area = GetNode().LocalRect();
  return {area.Min - Vec2{reach_, reach_}, area.Max + Vec2{reach_, reach_}};
}

void ParticleEmitter::OnVisibilityChanged(bool onScreen) {
  onScreen_ = onScreen;
  SetUpdating(true);
}

void ParticleEmitter::Update(float deltaSeconds) {
  const float seconds = deltaSeconds * timeScale_;
  for (Particle& particle : particles_) particle.Age += seconds;
  std::erase_if(particles_, [](const Particle& particle) { return particle.Age >= particle.Life; });
  if (emitting_) EmitFor(seconds);
  // Comes last, because Emit turns updating on. Off screen a looping emitter rests, while one that
  // does not loop plays to its end.
  SetUpdating(IsPlaying() && (onScreen_ || !settings_.Loops));
}

void ParticleEmitter::EmitFor(float seconds) {
  // The fraction is carried over: at 0.6 particles a step, the first makes none and leaves 0.6,
  // the second makes one and leaves 0.2.
  owed_ += settings_.Rate * seconds;
  const int due = FloorToInt(owed_);
  owed_ -= static_cast<float>(due);
  Emit(due);
  runTime_ += seconds;
  if (runTime_ < settings_.Duration) return;
  Stop();
  if (settings_.Loops) Play();
}

void ParticleEmitter::Draw(DrawList& list) {
  if (particles_.empty() || !settings_.Picture) return;
  // Scaled to a width of 1, so a picture of 40 by 20 becomes 1 by 0.5, and 8 by 4 for a particle
  // of width 8.
  const Vec2 shape = settings_.Picture.Size() / settings_.Picture.Size().X;
  for (const Particle& particle : particles_) {
    const float age = particle.Age;
    const float share = age / particle.Life;
    const Vec2 position = particle.Origin + particle.Velocity * age + settings_.Gravity * (age * age / 2);
    const Rect rect = Rect::FromCenter({}, shape * (particle.Width * Lerp(1.0f, settings_.EndScale, share)));
    // Squared, so that a particle keeps its colour for most of its life.
    const Color color = Lerp(settings_.StartColor, settings_.EndColor, share * share);
    list.DrawPlacedSprite(settings_.Picture, rect, Transform::From(position, particle.Spin * age),
                          {.Tint = GetColor() * color, .Additive = settings_.Additive});
  }
}

}  // namespace lw
