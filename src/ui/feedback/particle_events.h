#pragma once

#include <algorithm>
#include <optional>

#include "engine/assets/sprite.h"
#include "engine/core/enum.h"
#include "engine/core/handle.h"
#include "engine/reactive/subject.h"
#include "engine/scene/node.h"

namespace lw {

// Decides a flight's sounds. The particles of a BeamCash set off in single file, all others at random.
LW_ENUM(ParticleType, Invalid = -1, Cash = 0, SuperCash = 1, Skillpoint = 2, Chest = 3, Gems = 7, BeamCash = 8,
        Other = 9);

// Flies a swarm of sprites across the screen. The flight is cancelled when its destination is hidden, and when a
// full-screen panel opens.
struct PlayParticleAttractorAnimationEvent {
  static constexpr int KMaximumParticles = 50;
  int ParticleAmount() const { return std::clamp(Particles, 0, KMaximumParticles); }

  lw::ParticleType ParticleType = lw::ParticleType::Cash;
  int Particles = 0;
  lw::Sprite Sprite;

  // Nodes of any canvas or world. Without a source the position counts; without a destination, the screen's centre.
  Handle<Node> Source;
  Vec2 SourceScreenPosition;
  Handle<Node> Destination;

  // Seconds for one particle, and how many design pixels its curve may swing out from the source.
  float Duration = 1.5f;
  float Spread = 480;
  // The particles' size when they set off, and when they land; 0 keeps the size.
  float InitialSizeFactor = 1;
  float DestinationSizeFactor = 0;
  Layer SortingLayer = Layer::Effects;
  int SortingOrder = 2;

  // Each particle reports its arrival, and then the flight ends in one of the other two. Copies share these streams.
  Subject<> OnParticleArrival;
  Subject<> OnAllParticlesHit;
  Subject<> OnParticlesCancelled;
};

// Published in place of the flight, in the frame in which the balance rises. The counter at the flight's destination
// holds the amount back, starts the flight, and climbs as the particles land.
struct PlayBufferedParticleAttractorAnimation {
  double Amount = 0;
  // How long after the flight should have ended the counter stops waiting for it.
  double StaleBufferExpirationTimeSeconds = 5;
  // The flight starts after the delay or when the stream emits, whichever comes first; with neither, at once.
  double ParticleReleaseDelay = 0;
  std::optional<Observable<Unit>> ClosingUIViewObservable;
  PlayParticleAttractorAnimationEvent Flight;
};

}  // namespace lw
