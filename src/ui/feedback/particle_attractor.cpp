/*
 * Animates swarms of reward sprites from a source to a destination. The controller builds one view
 * for each flight event; the view gives every particle a random curve and a delay, then advances
 * one shared clock from which progress, position and size are computed anew. Update detects
 * landings and reports them through the event's streams, while Draw only reads the state. A flight
 * ends through End, with either the stream for completion or the one for cancellation.
 */
#include "ui/feedback/particle_attractor.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/render/draw_list.h"
#include "engine/scene/stage.h"
#include "engine/tween/ease.h"
#include "framework/events/ui_events.h"
#include "framework/panels/panel_view.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

constexpr float FullTurn = 2 * std::numbers::pi_v<float>;
// Limits the counter's animation and the arrival sound to about ten a second, however densely the
// particles land.
constexpr float SecondsBetweenPulses = 0.1f;
// The share of its way over which a particle pops into view.
constexpr float PopInShare = 0.15f;

struct FlightSounds {
  void (*Start)() = nullptr;
  void (*Arrival)() = nullptr;
};

// A missing sound stays null: BeamCash has no arrival sound and Invalid has neither, so callers
// test the pointer before the call.
FlightSounds SoundsOf(ParticleType type) {
  using S = SoundService;
  switch (type) {
    case ParticleType::Cash: return {S::PlaySfxGetCash, S::PlaySfxIncreaseCash};
    case ParticleType::BeamCash: return {S::PlaySfxGetCash};
    case ParticleType::SuperCash: return {S::PlaySfxGetSuperCash, S::PlaySfxIncreaseSuperCash};
    case ParticleType::Skillpoint: return {S::PlaySfxGetSkillPoints, S::PlaySfxIncreaseSkillPoints};
    case ParticleType::Chest: return {S::PlaySfxGetTreasureChest, S::PlaySfxIncreaseTreasureChest};
    case ParticleType::Gems: return {S::PlaySfxGetGems, S::PlaySfxIncreaseGems};
    case ParticleType::Other: return {S::PlaySfxGetMultiple, S::PlaySfxIncreaseMultiple};
    case ParticleType::Invalid: break;
  }
  return {};
}

// The square root spreads the points evenly over the disc. The inner half of the radius covers a
// quarter of the area, and sqrt(0.25) = 0.5 sends just a quarter of the points there; without the
// root they would crowd the centre.
Vec2 RandomPointInUnitCircle() {
  const float angle = Random::Looks().Range(0.0f, FullTurn);
  return Vec2{std::cos(angle), std::sin(angle)} * std::sqrt(Random::Looks().Range(0.0f, 1.0f));
}

}  // namespace

// hasDestination_ records whether a destination existed at the start, so Update can tell a node
// that has since gone from a flight that is meant for the screen's centre. The source position is
// read once, whereas the destination is followed in every frame.
ParticleAttractorView::ParticleAttractorView(PlayParticleAttractorAnimationEvent flight,
                                             const ParticleAttractorConfig& config)
    : flight_(std::move(flight)),
      config_(config),
      hasDestination_(flight_.Destination.Exists()),
      source_(flight_.Source ? flight_.Source->ScreenPosition() : flight_.SourceScreenPosition),
      destination_(Stage::Get().GetScreen().Area().Center()) {
  for (int index = 0; index < flight_.ParticleAmount(); ++index) particles_.push_back(NewParticle(index));
}

void ParticleAttractorView::OnAttach() {
  GetNode().SetLayer(flight_.SortingLayer);
  GetNode().SetOrder(flight_.SortingOrder);
  SetUpdating(true);
  if (const auto play = SoundsOf(flight_.ParticleType).Start) play();
}

ParticleAttractorView::Particle ParticleAttractorView::NewParticle(int index) const {
  // With a MaxDelay of 0.01 and 50 particles, the latest start is 0.5 of the duration. In single
  // file the delays are 0, 0.01, 0.02 and so on up to 0.49.
  const float latest = config_.MaxDelay * static_cast<float>(flight_.ParticleAmount());
  const bool inSingleFile = flight_.ParticleType == ParticleType::BeamCash;
  return {.Control = source_ + RandomPointInUnitCircle() * flight_.Spread,
          .Delay = inSingleFile ? config_.MaxDelay * static_cast<float>(index) : Random::Looks().Range(0.0f, latest),
          .Tumble = Random::Looks().Range(-config_.Tumble, config_.Tumble)};
}

void ParticleAttractorView::Update(float deltaSeconds) {
  if (hasDestination_) {
    if (!flight_.Destination || !flight_.Destination->IsActiveInHierarchy()) return SelfDestruct();
    destination_ = flight_.Destination->ScreenPosition();
  }

  seconds_ += deltaSeconds;
  for (Particle& particle : particles_) {
    if (particle.HasArrived || ProgressOf(particle) < 1) continue;
    particle.HasArrived = true;
    HandleOnParticleHit();
    // A listener to the arrival may have ended this flight, for instance by opening a full-screen
    // panel. Going on would report further landings and a second outcome.
    if (IsDestroyed()) return;
  }
  // The end depends on the clock, not on the landings. A particle with delay 0.5 in a flight of
  // 1.5 seconds lands at 2.25, so AdditionalDuration must be at least 0.75 for it to arrive before
  // the end.
  if (seconds_ >= flight_.Duration + config_.AdditionalDuration) End(flight_.OnAllParticlesHit);
}

void ParticleAttractorView::HandleOnParticleHit() {
  flight_.OnParticleArrival.OnNext();
  // Every landing is reported above, but pulses are spaced out: of landings at 1.50, 1.55 and 1.61
  // seconds, the first and third pulse.
  if (seconds_ < nextPulseAt_) return;

  nextPulseAt_ = seconds_ + SecondsBetweenPulses;
  GlobalBus().Publish(PlayResourceItemGainAnimationEvent{flight_.Destination});
  if (const auto play = SoundsOf(flight_.ParticleType).Arrival) play();
}

void ParticleAttractorView::End(const Subject<>& outcome) {
  GetNode().Destroy();
  outcome.OnNext();
}

Vec2 ParticleAttractorView::PositionOf(const Particle& particle) const {
  const float progress = ProgressOf(particle);
  // The pace is 1 + Hover * cos(progress * FullTurn). With Hover at 1 it is double at both ends
  // and zero halfway; the sine vanishes at 0 and 1, so start and landing times do not shift.
  const float u = progress + config_.Hover * std::sin(progress * FullTurn) / FullTurn;
  // The weights add up to 1. Halfway they are 0.25, 0.5 and 0.25, so the control point bends the
  // path without lying on it.
  return source_ * ((1 - u) * (1 - u)) + particle.Control * (2 * u * (1 - u)) + destination_ * (u * u);
}

float ParticleAttractorView::SizeAt(float progress) const {
  const float first = flight_.InitialSizeFactor;
  const float last = flight_.DestinationSizeFactor > 0 ? flight_.DestinationSizeFactor : first;
  // Progress runs far past PopInShare, so this relies on EaseValue holding its final value for
  // inputs above 1.
  const auto popIn = static_cast<float>(EaseValue(Ease::OutBack, progress / PopInShare));
  return config_.Size * std::lerp(first, last, progress) * popIn;
}

void ParticleAttractorView::Draw(DrawList& list) {
  if (!flight_.Sprite) return;
  // Scales the longer side to 1, so a 200 by 100 sprite becomes 1 by 0.5 and SizeAt gives the
  // length of its longer side.
  const Vec2 shape = flight_.Sprite.Size() / std::max(flight_.Sprite.Size().X, flight_.Sprite.Size().Y);
  for (const Particle& particle : particles_) {
    const float progress = ProgressOf(particle);
    // Progress is negative until a particle's delay has passed, so waiting particles stay
    // invisible.
    if (progress <= 0 || particle.HasArrived) continue;
    // The turn fades with progress: a tumble of 30 is 15 halfway, and the particle lands upright.
    const Transform place =
        Transform::From(GetNode().ScreenToLocal(PositionOf(particle)), particle.Tumble * (1 - progress), {1, 1});
    list.DrawPlacedSprite(flight_.Sprite, Rect::FromCenter({}, shape * SizeAt(progress)), place, {});
  }
}

ParticleAttractorController::ParticleAttractorController(GameRoot<GameRoots::Shared> parent,
                                                         const ParticleAttractorConfig& config) {
  Subscribe<PlayParticleAttractorAnimationEvent>([parent, &config](const PlayParticleAttractorAnimationEvent& flight) {
    auto& view = BuildTemplate("feedback/flight", parent).Add<ParticleAttractorView>(flight, config);
    // Bound to the view's lifetime, since the callback holds the view by reference.
    ForPanel<PanelView>(OnEvent<OpenPanelEvent>()).Subscribe(view, [&view](const PanelView* panel) {
      if (panel->PanelSize() == PanelSize::Fullscreen) view.SelfDestruct();
    });
  });
}

}  // namespace lw
