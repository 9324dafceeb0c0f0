#pragma once

#include <optional>

#include "domain/mine_states.h"
#include "engine/assets/sprite.h"
#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class GroundWorkerModel;
class GroundWorkerView;
class WorkerLooks;
class ITutorialModel;
struct SurfaceConfig;

// Lets a manager's effect put something else into all carts. A worker takes it when he next loads, and goes back to ore
// when he next waits, so a load never changes on the way.
class GroundWorkerResourceSpriteOverrideService final {
 public:
  ReadOnlyProperty<std::optional<Sprite>> SpriteOverride() const { return spriteOverride_; }
  void SetSpriteOverride(std::optional<Sprite> sprite) { spriteOverride_.Set(sprite); }

 private:
  ReactiveProperty<std::optional<Sprite>> spriteOverride_;
};

// Shows one worker's trips, and sends him off when the ground is tapped or the manager picks him.
class GroundWorkerController final : public AbstractController {
 public:
  LW_INJECT(GroundWorkerController(GroundWorkerModel& model, GroundWorkerView& view, const SurfaceConfig& config,
                                   ITutorialModel& tutorial, GroundWorkerResourceSpriteOverrideService& sprites,
                                   const WorkerLooks& looks));

 private:
  void BindClicks();
  void BindTutorial(const ITutorialModel& tutorial);
  void SetViewAccordingToState(GroundWorkerState state);

  GroundWorkerModel& model_;
  GroundWorkerView& view_;
};

}  // namespace lw
