#pragma once

#include <vector>

#include "engine/json/fields.h"
#include "engine/scene/graphic.h"
#include "framework/lifetime/base_classes.h"
#include "framework/scenes/game_roots.h"
#include "ui/feedback/particle_events.h"

namespace lw {

// content/config/reward_particles.json.
struct ParticleAttractorConfig {
  float Size = 0;
  // The last particle sets off up to this share of the flight's duration later for each particle of the swarm.
  float MaxDelay = 0;
  // Seconds that the flight lasts beyond its duration, for those that set off late.
  float AdditionalDuration = 0;
  // From 0, an even pace, to 1: the particles burst out, hang in the air, and dart home.
  float Hover = 0;
  // The most degrees by which a particle turns on its way.
  float Tumble = 0;

  LW_FIELDS(Size, MaxDelay, AdditionalDuration, Hover, Tumble)
};

// One flight, on a canvas of its own, which it destroys at the end. Each particle follows a quadratic Bezier curve.
class ParticleAttractorView final : public SceneItem {
 public:
  ParticleAttractorView(PlayParticleAttractorAnimationEvent flight, const ParticleAttractorConfig& config);

  // Cancels the flight.
  void SelfDestruct() { End(flight_.OnParticlesCancelled); }

 private:
  struct Particle {
    Vec2 Control;
    // In units of the flight's duration.
    float Delay = 0;
    float Tumble = 0;
    bool HasArrived = false;
  };

  void OnAttach() override;
  void Update(float deltaSeconds) override;
  void Draw(DrawList& list) override;

  Particle NewParticle(int index) const;
  float ProgressOf(const Particle& particle) const { return seconds_ / flight_.Duration - particle.Delay; }
  Vec2 PositionOf(const Particle& particle) const;
  float SizeAt(float progress) const;
  void HandleOnParticleHit();
  void End(const Subject<>& outcome);

  PlayParticleAttractorAnimationEvent flight_;
  const ParticleAttractorConfig& config_;
  bool hasDestination_;
  // In screen coordinates.
  Vec2 source_;
  Vec2 destination_;
  std::vector<Particle> particles_;
  float seconds_ = 0;
  float nextPulseAt_ = 0;
};

// Starts a flight for each PlayParticleAttractorAnimationEvent.
class ParticleAttractorController final : public AbstractController {
 public:
  LW_INJECT(ParticleAttractorController(GameRoot<GameRoots::Shared> parent, const ParticleAttractorConfig& config));
};

}  // namespace lw
