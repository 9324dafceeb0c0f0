#pragma once

#include <map>
#include <optional>
#include <vector>

#include "domain/hud_resource_type.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/core/handle.h"
#include "engine/reactive/observable.h"
#include "ui/feedback/transform_target_interfaces.h"

namespace lw {

class IEventBus;
class Image;
class Node;

// The icons that rewards fly to. In the mine the cash counter is ActiveCash; on the map each currency has its own.
class IParticleTargetService {
 public:
  virtual ~IParticleTargetService() = default;

  virtual Disposable RegisterTarget(HudResourceType type, Image& image) = 0;
  // The first registered icon that is shown, or null.
  virtual Image* GetTarget(HudResourceType type) const = 0;
};

class ParticleTargetService final : public Implements<IParticleTargetService> {
 public:
  Disposable RegisterTarget(HudResourceType type, Image& image) override;
  Image* GetTarget(HudResourceType type) const override;

 private:
  std::map<HudResourceType, std::vector<Handle<Image>>> targets_;
};

class TransformTargetService final : public Implements<ITransformTargetService> {
 public:
  Disposable RegisterTarget(TransformTargetType type, Node& node) override;
  Node* GetTarget(TransformTargetType type) const override;

 private:
  std::map<TransformTargetType, std::vector<Handle<Node>>> targets_;
};

// The usual buffered request: an amount that has just been paid flies to its counter, in the shape of that counter's
// icon. Nothing happens while no such counter is shown.
class RewardFlights {
 public:
  struct Reward {
    HudResourceType Resource = HudResourceType::ActiveCash;
    double Amount = 0;
    int Particles = 30;
    // See PlayBufferedParticleAttractorAnimation.
    double ReleaseDelay = 0;
    std::optional<Observable<Unit>> ReleaseOn;
  };

  LW_INJECT(RewardFlights(IParticleTargetService& targets, IEventBus& bus)) : targets_(targets), bus_(bus) {}

  // Says whether there was a counter to fly to.
  bool Launch(Node& source, const Reward& reward) const;

 private:
  const IParticleTargetService& targets_;
  IEventBus& bus_;
};

}  // namespace lw
