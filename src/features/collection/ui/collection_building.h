#pragma once

#include <string_view>

#include "engine/container/inject.h"
#include "features/collection/collection_interfaces.h"
#include "map/view/map_interfaces.h"

namespace lw {

class IEventBus;
struct CollectionConfig;

// The workshop on the map, from the start: a tap opens the collection. Its sign shows whether the collection is
// unlocked, its padlock that it is not yet, and its arrow where the collection's tutorial leads there.
class CollectionBuilding final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(CollectionBuilding(ICollectionModel& model, ICollectionTutorialModel& tutorial,
                               const CollectionConfig& config, IEventBus& bus))
      : model_(model), tutorial_(tutorial), config_(config), bus_(bus) {}

  std::string_view NodeName() const override { return "CollectionBuilding"; }
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

 private:
  ICollectionModel& model_;
  ICollectionTutorialModel& tutorial_;
  const CollectionConfig& config_;
  IEventBus& bus_;
};

}  // namespace lw
