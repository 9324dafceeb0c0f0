#pragma once

#include "engine/container/inject.h"
#include "features/collection/collection_interfaces.h"
#include "framework/lifetime/base_classes.h"
#include "framework/lifetime/disposer.h"

namespace lw {

class CollectibleView;
class Container;
class IEventBus;
class MineStatsInfoPanelView;
class WorkerLooks;
struct CollectionConfig;

// Dresses the workers of each area as its active card: the miners, the ground workers and the elevator's operator
// wear the card's skin, and the elevator its card's car and frame, at the start and whenever another card becomes
// active.
class ActiveCardLooksController final : public AbstractController {
 public:
  LW_INJECT(ActiveCardLooksController(const ICollectiblePool& cards, const CollectionConfig& config,
                                      WorkerLooks& looks));

 private:
  void Wear(const ICollectible& card);

  const CollectionConfig& config_;
  WorkerLooks& looks_;
};

// The card of an area in its statistics panel: once the collection's tutorial is complete it stands in the place of
// the portrait, shows the area's active card with its level, parts and factor, and leads to that card in the
// collection.
class InfoPanelCollectibleCardController final {
 public:
  InfoPanelCollectibleCardController(CollectibleView& card, CollectibleType area, MineStatsInfoPanelView& panel,
                                     const CollectionConfig& config, const ICollectionTutorialModel& tutorial,
                                     const ICollectiblePool& cards, IEventBus& bus, IDisposer& owner);

 private:
  void Show(ICollectible& card);

  CollectibleView& view_;
  CollectibleType area_;
  const CollectionConfig& config_;
  IEventBus& bus_;
  ICollectible* shown_ = nullptr;
  ICustomLifecycle& showing_;
};

// Puts the card of each area into the area's statistics panel as that is made.
void CreateCollectibleCardsForInfoPanels(Container& game);

}  // namespace lw
