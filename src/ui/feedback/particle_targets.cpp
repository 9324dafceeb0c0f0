/*
 * Keeps track of the nodes that rewards can fly to, and builds the request for such a flight.
 * Targets register under a type and leave when their Disposable is disposed of; they are held by
 * handle, so a destroyed one is skipped. RewardFlights asks for the icon of a resource and
 * publishes a buffered flight towards it on the bus.
 */
#include "ui/feedback/particle_targets.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "framework/events/event_bus.h"
#include "ui/feedback/particle_events.h"

namespace lw {
namespace {

template <class T>
Disposable AddTarget(std::vector<Handle<T>>& targets, T& target) {
  // Clears out handles whose targets are gone, so the list does not grow with each rebuilt screen.
  std::erase_if(targets, [](const Handle<T>& known) { return !known; });
  targets.emplace_back(target);
  // Refers to the vector inside the service's map. std::map keeps it in place as other types are
  // added, but the service must outlive the Disposable.
  return Disposable([&targets, added = targets.back()] {
    if (const auto found = std::ranges::find(targets, added); found != targets.end()) targets.erase(found);
  });
}

// The earliest registered target that is alive and suits wins, so a later one serves only as a
// fallback.
template <class Type, class T, class Test>
T* FirstTarget(const std::map<Type, std::vector<Handle<T>>>& targets, Type type, Test suits) {
  const auto ofType = targets.find(type);
  if (ofType == targets.end()) return nullptr;
  for (const Handle<T>& target : ofType->second) {
    if (target && suits(*target)) return target.Get();
  }
  return nullptr;
}

}  // namespace

Disposable ParticleTargetService::RegisterTarget(HudResourceType type, Image& image) {
  return AddTarget(targets_[type], image);
}

Image* ParticleTargetService::GetTarget(HudResourceType type) const {
  return FirstTarget(targets_, type, [](const Image& image) { return image.GetNode().IsActiveInHierarchy(); });
}

Disposable TransformTargetService::RegisterTarget(TransformTargetType type, Node& node) {
  return AddTarget(targets_[type], node);
}

Node* TransformTargetService::GetTarget(TransformTargetType type) const {
  // Accepts hidden nodes too, unlike the image lookup, which wants an icon that is active in the
  // hierarchy.
  return FirstTarget(targets_, type, [](const Node&) { return true; });
}

namespace {

ParticleType FlightOf(HudResourceType resource) {
  switch (resource) {
    case HudResourceType::SuperCash: return ParticleType::SuperCash;
    case HudResourceType::RegularGem:
    case HudResourceType::IceGem:
    case HudResourceType::FireGem: return ParticleType::Gems;
    default: return ParticleType::Cash;
  }
}

}  // namespace

bool RewardFlights::Launch(Node& source, const Reward& reward) const {
  const Image* icon = targets_.GetTarget(reward.Resource);
  // Without an active icon nothing is published, and the caller learns from the result that no
  // flight will come.
  if (!icon) return false;

  PlayBufferedParticleAttractorAnimation request;
  request.Amount = reward.Amount;
  request.ParticleReleaseDelay = reward.ReleaseDelay;
  request.ClosingUIViewObservable = reward.ReleaseOn;
  request.Flight.ParticleType = FlightOf(reward.Resource);
  request.Flight.Particles = reward.Particles;
  request.Flight.Sprite = icon->GetSprite();
  request.Flight.Source = source;
  // The start may be delayed until the source node is gone; the flight then sets off from this
  // position.
  request.Flight.SourceScreenPosition = source.ScreenPosition();
  request.Flight.Destination = icon->GetNode();
  bus_.Publish(request);
  return true;
}

}  // namespace lw
