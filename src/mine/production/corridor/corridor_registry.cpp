/*
 * Keeps raw pointers to the shafts' models and controllers by tier, and derives from the models a
 * count and a flag for a mine that is fully built and upgraded. Lookups read the maps directly,
 * while listeners follow the two properties. Release empties the maps but leaves the properties
 * alone; Reset also sets them back, so it has to run before the next scene's shafts register.
 */
#include "mine/production/corridor/corridor_registry.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/corridor/corridor_model.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr int NumberOfCorridorsWhenComplete = 30;

}  // namespace

CorridorModel* ICorridorProvider::GetCorridor(int tier) const {
  // Tier 0 or below gives null without an error, so a caller may pass the elevator's tier at the
  // surface. A missing shaft 5 throws.
  CorridorModel* model = GetCorridorUnsafe(tier);
  if (!model && tier >= 1) throw KeyNotFoundError(Format("The mine has no shaft {0}", tier));
  return model;
}

Node& ICorridorProvider::GetCorridorTransform(int tier) const {
  return GetController(tier).Transform();
}

CorridorManagementService::CorridorManagementService(IEventBus& bus, IDisposer& disposer) {
  bus.OnEvent<ReloadGameSceneEvent>().Subscribe(disposer, [this] { Release(); });
  disposer.OnDisposal([this] { Release(); });
}

CorridorModel* CorridorManagementService::GetCorridorUnsafe(int tier) const {
  const auto found = models_.find(tier);
  return found == models_.end() ? nullptr : found->second;
}

CorridorController& CorridorManagementService::GetController(int tier) const {
  const auto found = controllers_.find(tier);
  if (found == controllers_.end()) {
    throw ArgumentOutOfRangeError(
        Format("CorridorManagementService Exception: Corridor Tier {0} was not initialized", tier));
  }
  return *found->second;
}

void CorridorManagementService::Reset() {
  Release();
  count_.Set(0);
  maxedOut_.Set(false);
}

void CorridorManagementService::RegisterCorridorController(CorridorController& controller) {
  // A second controller for a tier replaces the first, whereas a second model is refused.
  controllers_[controller.Tier()] = &controller;
}

void CorridorManagementService::RegisterCorridorModel(CorridorModel& model) {
  // emplace leaves an existing entry as it is, so a refused model changes neither the map, the
  // count nor the watches.
  if (!models_.emplace(model.Tier(), &model).second)
    throw ArgumentError(Format("Shaft {0} is registered already", model.Tier()));
  count_.Set(CorridorCount());
  model.IsMaxLevelRx().Subscribe(levelWatches_, [this] { UpdateMaxedOut(); });
}

// It tells nobody: the old scene's listeners may not have heard of the reload yet, and would see their mine vanish.
void CorridorManagementService::Release() {
  // The watches go first, so that a level change in an old model no longer works out the flag from
  // an emptied map.
  levelWatches_.Clear();
  models_.clear();
  controllers_.clear();
}

void CorridorManagementService::UpdateMaxedOut() {
  const auto isMaxed = [](const auto& entry) { return entry.second->IsMaxLevelRx().Value(); };
  // The count has to be tested too, because all_of holds for any set of maxed shafts, even an
  // empty one: 29 maxed shafts give false, and so do 30 with one below its highest level.
  maxedOut_.Set(CorridorCount() >= NumberOfCorridorsWhenComplete && std::ranges::all_of(models_, isMaxed));
}

}  // namespace lw
