/*
 * Spreads the warehouse decorations over the phases: table and config with the project, ownership
 * and selection with the savegame, then the models, and the views with the HUD. The create step
 * sets up the selection panel and puts one decorations view at the warehouse, driven by a
 * controller that suits the kind of mine.
 */
#include "app/wiring.h"
#include "domain/mine_identifier.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/events/shop/event_decorations.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "items/decorations/decoration_controllers.h"
#include "items/decorations/decoration_data.h"
#include "items/decorations/decoration_models.h"
#include "items/decorations/decoration_persistence.h"
#include "mine/production/ground/warehouse_view.h"
#include "savegame/model/mine_records.h"

namespace lw {

// The warehouse decorations: ownership and the one in use with the savegame, their models, the gate, the panel, and
// the decoration at the warehouse.
void WireDecorations(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<DecorationImporter>();
    BindConfig<DecorationsConfig>(project, "decorations");
  });
  wiring.Bind(Phase::Savegame, [](Container& level) {
    level.BindSingle<DecorationPersistence>();
    level.BindSingle<DecorationSelectionModel>();
  });
  wiring.Bind(Phase::MineData, [](Container& game) { game.BindSingle<DecorationTutorialModel>(); });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindSingles<DecorationUnlockStateFactory, DecorationModelPool, DecorationPurchase>(game);
  });
  wiring.Bind(Phase::Hud, [](Container& game) {
    // Factories and not single views, since flags, ornaments and tiles are made as they are
    // needed, each from its own template.
    BindViewFactory<SceneWarehouseFlagView>(game, "decorations/flag");
    BindViewFactory<StaticDecorationView>(game, "decorations/ornament");
    BindViewFactory<DecorationTileView>(game, "decorations/tile");
    game.BindSingle<DecorationBuilder>();
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    // The panel gets a lazy view, made when it is first opened, while the warehouse's view below
    // is made at once.
    game.Instantiate<DecorationSelectionPanelController>(
        LazyView<DecorationSelectionPanelView>(game, "decorations/panel", GameRoots::Shared));
    // The view hangs under the warehouse's own node, so GroundWarehouseView must be resolvable by
    // this phase.
    auto& view = CreateView<WarehouseDecorationsView>(game, "decorations/warehouse",
                                                      game.Resolve<GroundWarehouseView>().DecorationParent());
    // The open mine's number decides, and exactly one controller receives the view. If both were
    // made, two controllers would drive the same decorations.
    if (game.Resolve<IMineIdentifierData>().IsEventMine(game.Resolve<MineSavegame>().MineNumber)) {
      game.Instantiate<EventMineWarehouseDecorationsController>(view);
    } else {
      game.Instantiate<WarehouseDecorationsController>(view);
    }
  });
}

}  // namespace lw
