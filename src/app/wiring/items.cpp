/*
 * Registers the steps that set up consumable items and the inventory. The project level gets super
 * cash, the importers, the conversion and the table of item kinds, and the savegame level gets the
 * notification records and a sanitizer. The FeaturePanels phase then fills one pool with the
 * shop's items, and the Hud phase puts the inventory, its confirm panels and the shop button on
 * top. Other wirings lean on this order: the mainland shop adds its gems to the same pool after
 * the step named Items.
 */
#include "app/wiring.h"
#include "currency/super_cash.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "items/consumable_notifications.h"
#include "items/consumables/boost_time_reduction.h"
#include "items/consumables/consumable_feedback.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/consumable_sprites.h"
#include "items/consumables/item_pool.h"
#include "items/consumables/item_transactions.h"
#include "items/inventory/active_boosts.h"
#include "items/inventory/boost_use_panel.h"
#include "items/inventory/instant_cash_tiles.h"
#include "items/inventory/inventory_config.h"
#include "items/inventory/inventory_panel.h"
#include "items/inventory/item_feedback.h"
#include "items/inventory/item_shop_button.h"
#include "items/inventory/item_tile.h"
#include "items/inventory/not_enough_super_cash.h"
#include "items/item_table.h"
#include "mine/economy/economy_proxies.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

void WireItemModels(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    // NonLazy has the currency service built with the container, without waiting for something to
    // ask for it.
    project.BindSingle<SuperCashCurrencyService>().NonLazy();
    project.BindSingle<ItemShopImporter>();
    project.BindSingle<BoostTimeReductionImporter>();
    InstallConsumableConversion(project);
    project.BindSingle<ItemTransactionLines>();
    BindConfig<ConsumableSpritesConfig>(project, "consumable_sprites");
    // The features register the kinds of item that they bring in their Create steps of this phase.
    project.BindSingle<ConsumableKinds>();
  });
  wiring.Bind(Phase::Savegame, [](Container& level) { level.BindSingle<ConsumableNotificationPersistence>(); });
  // Instantiated for what its construction does; the step keeps no reference to the result.
  wiring.Create(Phase::Savegame, [](Container& level) { level.Instantiate<ConsumableInventorySanitizer>(); });

  wiring.Bind(Phase::MineData, [](Container& game) {
    game.BindSingle<ContinentIconProxy>();
    game.BindSingle<ConsumableSpriteService>();
  });
  // The items need the models of all mines.
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    game.BindSingle<ConsumableItemModelPool>();
    game.BindSingle<ConsumableProvider>();
  });
  // The pool is bound empty-handed above and gets the shop's items here, so a step that reads or
  // extends it has to run after this one.
  wiring.Create(Phase::FeaturePanels,
                [](Container& game) { CreateShopItems(game, game.Resolve<ConsumableItemModelPool>()); });
}

void WireInventory(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { BindConfig<InventoryConfig>(project, "inventory"); });
  wiring.Bind(Phase::Hud, [](Container& game) {
    // A feedback type is bound together with the strategy that plays it; a new kind of feedback
    // needs its own pair.
    BindFeedbackStrategy<ConsumableFeedback, ConsumableFeedbackStrategy>(game);
    BindViewPool<ShopItemView>(game, "items/tile");
    BindViewFactory<ActiveBoostSlotView>(game, "items/boost_slot");
    BindSingles<ActiveBoostModelPool, InventoryModel, ItemShopTileFactory>(game);
    BindViewContext<NotEnoughCashView, NotEnoughSuperCashInstaller>(game, "items/not_enough_super_cash", true,
                                                                    ClosedView::Released);
  });
  // The panels get a LazyView under the shared root, while the shop button gets a view from
  // CreateView.
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<InventoryController>(LazyView<InventoryView>(game, "items/inventory", GameRoots::Shared));
    game.Instantiate<BoostConfirmUsePanelController>(
        LazyView<BoostConfirmUsePanelView>(game, "items/boost_use", GameRoots::Shared));
    game.Instantiate<InsufficientBoostPanelController>(
        LazyView<InsufficientBoostPanelView>(game, "items/insufficient_boosts", GameRoots::Shared));
    game.Instantiate<InstantCashShopItemUseConfirmPanelController>(
        LazyView<ItemShopConfirmPanelView>(game, "items/use_confirm", GameRoots::Shared));
    game.Instantiate<ShopItemFeedbackController>(
        LazyView<ShopItemFeedbackView>(game, "items/feedback", GameRoots::Shared));
    game.Instantiate<NotEnoughSuperCashContextController>();
    // The button sits in the HUD's ItemShopPlace, so HudView must be resolvable when this step
    // runs.
    game.Instantiate<ItemShopButtonController>(
        CreateView<ItemShopButtonView>(game, "items/item_shop_button", game.Resolve<HudView>().Place("ItemShopPlace")));
  });
}

}  // namespace

void WireItems(Wiring& wiring) {
  // Both calls just register steps; the phases named in them decide when the work runs.
  WireItemModels(wiring);
  WireInventory(wiring);
}

}  // namespace lw
