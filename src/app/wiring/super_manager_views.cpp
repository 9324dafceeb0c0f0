/*
 * Wires the views through which the player meets the super managers and the unlocking of the
 * mainland. Settings are bound for the project, the services of the rows before the managers'
 * lists need them, and the panels, tutorials and their models in the feature panel phase. A create
 * step in that same phase then makes the unlock model, the tutorial and the controllers of the
 * panels and popups. The controllers are instantiated directly, while the models they may share
 * are bound as singles.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/mainland/super_managers/ui/gem_progress_bar.h"
#include "features/mainland/super_managers/ui/mainland_on_map.h"
#include "features/mainland/super_managers/ui/super_manager_offer_line.h"
#include "features/mainland/super_managers/ui/super_manager_parts.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "features/mainland/super_managers/ui/super_manager_reassign_panel.h"
#include "features/mainland/super_managers/ui/super_manager_rows.h"
#include "features/mainland/super_managers/ui/super_manager_tutorial.h"
#include "features/mainland/super_managers/ui/super_manager_unlock_popup.h"
#include "features/mainland/super_managers/ui/super_manager_upgrade_panel.h"
#include "features/mainland/super_managers/ui/super_managers_panel.h"
#include "features/tutorials/mainland_tutorials.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "ui/feedback/feedback_factory.h"

namespace lw {

// The mainland's lock on the map, the super managers' building and panels, and the tutorials that lead there.
void WireSuperManagerViews(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    // The names are those of the config entries, so each has to match its content file.
    BindConfig<SuperManagerPopupConfig>(project, "super_manager_popup");
    BindConfig<SuperManagerRarityConfig>(project, "super_manager_rarities");
  });
  // Before the managers' lists take their rows' services.
  wiring.Bind(Phase::Managers, [](Container& game) { BindSingles<SuperManagerPortraits, SuperManagerRows>(game); });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    // Models, controllers and the building are bound together here, but binding alone makes none
    // of them; the create step below resolves the unlock model itself.
    BindSingles<SuperManagerTutorialModel, SuperManagerHireTurns, SuperManagerEarlyAccessButton,
                SuperManagerMissingGems, SuperManagerAssignmentTutorialModel, MainlandUnlockTutorialModel,
                MainlandUnlockModel, MainlandTutorialModel, SuperManagerBuilding, SuperManagerOfferLines,
                MainlandUnlockController>(game);
    // Tiles and hire entries are made in numbers, so they get factories, while the panel after
    // them gets a view context with an installer of its own.
    BindViewFactory<SuperManagerTileView>(game, "super_managers/tile");
    BindViewFactory<SuperManagerHireEntryView>(game, "super_managers/hire_entry");
    BindViewContext<SuperManagersPanelView, SuperManagersPanelInstaller>(game, "super_managers/panel");
    // Ties the promotion feedback to the strategy that handles it, so the feedback type and its
    // strategy have to be changed as a pair.
    BindFeedbackStrategy<SuperManagerPromotionFeedback, SuperManagerPromotionFeedbackStrategy>(game);
    // The HUD's bar of gems towards the next hire.
    game.BindSingle<SuperManagerPurchaseCostSource>();
    // Bound after the source of the hire's cost; the order of these two bindings does not matter
    // as long as both are there before the first resolve.
    game.BindSingle<GemHudProgressBarSubscriptionStrategy>();
  });
  // Made at once, so that the purchase is stored whoever publishes it.
  wiring.Create(Phase::FeaturePanels, [](Container& game) {
    // The returned model is not used; resolving it is what brings it to life. It comes first,
    // before the tutorial and the panels are made.
    game.Resolve<MainlandUnlockModel>();
    // Runs with the game's container after the bindings above, so the tutorial models bound there
    // can be resolved.
    CreateSuperManagerTutorial(game);
    game.Instantiate<SuperManagersPanelOpener>();
    // This controller and most of those below get a LazyView under the shared root, named by its
    // template.
    game.Instantiate<SuperManagersInfoPanelController>(
        LazyView<SuperManagersInfoPanelView>(game, "super_managers/info", GameRoots::Shared));
    game.Instantiate<SuperManagerUnlockPopupController>(
        LazyView<SuperManagerUnlockPopupView>(game, "super_managers/unlock_popup", GameRoots::Shared));
    game.Instantiate<SuperManagerUpgradePanelController>(
        LazyView<SuperManagerUpgradePanelView>(game, "super_managers/upgrade", GameRoots::Shared));
    // Takes no view from here, unlike its neighbours, so there is no template name to keep in
    // step.
    game.Instantiate<SuperManagerPromotionPopupController>();
    game.Instantiate<SuperManagerReassignPanelController>(
        LazyView<SuperManagerReassignPanelView>(game, "super_managers/reassign", GameRoots::Shared));
    game.Instantiate<SuperManagerRerollConfirmController>(
        LazyView<SuperManagerRerollConfirmView>(game, "super_managers/reroll_confirm", GameRoots::Shared));
  });
}

}  // namespace lw
