#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/collection_setup.h"
#include "features/collection/ui/card_feedback.h"
#include "features/collection/ui/collection_building.h"
#include "features/collection/ui/collection_config.h"
#include "features/collection/ui/collection_panel.h"
#include "features/collection/ui/open_chest_panel.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"

namespace lw {

// The workshop and what opens over it, the open-chest panel, the card feedback and the workshop's building on the map.
// Each panel makes its view when it first opens and lets go of it once closed.
void WireCollectionViews(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { BindConfig<CollectionConfig>(project, "collection"); });
  wiring.Create(Phase::Project, [](Container& project) {
    CheckCollectionConfig(project.Resolve<CollectionConfig>(), project.Resolve<ICollectibleData>());
  });
  wiring.Bind(Phase::Collectibles, [](Container& game) {
    game.BindSingle<CollectionTabModel>();
    game.BindSingle<CollectibleWidgetModel>();
    BindViewPool<CollectibleView>(game, "collection/card");
    BindSingles<ChestPagesFactory, CollectionBuilding, CollectionCardGrid, CollectionSideControls>(game);
  });
  wiring.Create(Phase::Collectibles, [](Container& game) {
    const CollectionTemplates& templates = game.Resolve<CollectionConfig>().Templates;
    game.Instantiate<CollectionController>(
        LazyView<CollectionView>(game, templates.CollectionPanelPrefab, GameRoots::Shared));
    game.Instantiate<OpenChestPanelController>(
        LazyView<OpenChestPanelView>(game, templates.OpenChestPanelPrefab, GameRoots::Shared));
    game.Instantiate<CollectionInfoPanelController>(
        LazyView<CollectionInfoPanelView>(game, templates.CollectionInfoPanelPrefab, GameRoots::Shared));
    game.Instantiate<CollectibleFeedbackController>();
  });
}

}  // namespace lw
