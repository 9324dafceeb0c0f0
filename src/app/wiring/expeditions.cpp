#include "standins/backend/expeditions.h"
#include "analytics/events/analytics_moments.h"
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/social/expeditions/expedition_backend.h"
#include "features/social/expeditions/expedition_cap_model.h"
#include "features/social/expeditions/expedition_collecting.h"
#include "features/social/expeditions/expedition_first_steps.h"
#include "features/social/expeditions/expedition_parser.h"
#include "features/social/expeditions/expedition_persistence.h"
#include "features/social/expeditions/expedition_state_model.h"
#include "features/social/expeditions/expedition_tutorial_model.h"
#include "features/social/expeditions/expeditions_events.h"
#include "features/social/expeditions/ui/expedition_config.h"
#include "features/social/expeditions/ui/expedition_hud.h"
#include "features/social/expeditions/ui/expedition_panel.h"
#include "features/social/expeditions/ui/expedition_selection.h"
#include "features/tutorials/tutorial_model.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "items/items_interfaces.h"
#include "player_services/player_test_interfaces.h"
#include "savegame/model/social_records.h"
#include "standins/backend/standin_backend.h"
#include "ui/hud/hud_view.h"

// Expeditions: the server's tickets and the player's running expedition, their stored state, the panels that follow
// them, the HUD's button and bubble and the map's building.

namespace lw {
namespace {

// The items that the stand-in's tickets pay: those of the kinds that expeditions accept.
std::vector<int> ExpeditionRewardItems(const IItemShopData& items) {
  // Ids keep the order of items.Items(), and no items give an empty list. With 3 a Boost, 7 a
  // SeasonPass and 9 a Chest, the result is 3 and 9.
  std::vector<int> ids;
  for (int id : items.Items()) {
    switch (items.GetConsumableType(id)) {
      case ConsumableType::Boost:
      case ConsumableType::Chest:
      case ConsumableType::InstantCash:
      case ConsumableType::SkillPoint:
      case ConsumableType::SuperCash: ids.push_back(id); break;
      // A kind not named above is left out, so a new consumable kind is not paid by tickets until
      // it gets a case here.
      default: break;
    }
  }
  return ids;
}

// The server's calls, the stored state and the models that follow the running expedition.
void WireExpeditionModels(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    project.BindSingle<ExpeditionConnection>();
    project.BindSingle<ExpeditionBackend>();
    BindConfig<ExpeditionConfig>(project, "expeditions");
  });
  wiring.Create(Phase::Project, [](Container& project) {
    // Each reward of an ended expedition counts as one completion.
    project.Resolve<AnalyticsMoments>().Add<ExpeditionRewardCollectedEvent>(AnalyticsEventType::ExpeditionCompleted);
    // The reward list is worked out once, in this step, so IItemShopData must already be able to
    // answer for its items in the project phase.
    HandleExpeditionCalls(project.Resolve<StandInBackend>(), ExpeditionRewardItems(project.Resolve<IItemShopData>()));
  });
  wiring.Bind(Phase::Persistence, [](Container& game) {
    // The record is a member of PlayWithFriendsSavegame. Bound by itself, it can be resolved
    // without going through its parent, as the Create step of this phase does.
    game.BindInstance(game.Resolve<PlayWithFriendsSavegame>().ExpeditionSystemState);
    game.BindSingle<ExpeditionSystemStatePersistence>();
  });
  wiring.Create(Phase::Persistence, [](Container& game) {
    // The backend belongs to the project and the record to the game container, so the record is
    // handed over in each build instead of being injected when the backend is made.
    game.Resolve<IExpeditionBackend>().InitExpeditionState(game.Resolve<ExpeditionSystemStateSavegame>());
  });
  wiring.Create(Phase::MineData, [](Container& game) {
    // The flag follows the test's value instead of being set once, and the game container is
    // passed along with it as the scope of that link.
    game.Resolve<FeatureTutorialFlags>().ExpeditionsDisabled.Follow(
        game, game.Resolve<IExpeditionRemovalAbTest>().ExpeditionsDisabled());
  });
  // The stored tickets are read once the items stand.
  wiring.Bind(Phase::SmallHuds, [](Container& game) {
    BindSingles<ExpeditionParser, ExpeditionCapModel, ExpeditionCollecting, ExpeditionSystemStateModel,
                ExpeditionTutorialModel>(game);
  });
  // Nothing else here asks for the tutorial model, so it is resolved to have it made. The other
  // four bindings of this phase wait until something needs them.
  wiring.Create(Phase::SmallHuds, [](Container& game) { game.Resolve<ExpeditionTutorialModel>(); });
}

// The panels, the HUD's button and bubble and the map's building.
void WireExpeditionViews(Wiring& wiring) {
  wiring.Bind(Phase::Settings, [](Container& game) {
    BindViewFactory<ExpeditionView>(game, "expeditions/item");
    BindViewFactory<ExpeditionRewardIconView>(game, "expeditions/reward_icon");
    // The same view class serves two layouts: the reload button made by this factory, and the
    // HUD's button, which is created from its own key in the Hud phase. A change to the class
    // touches both.
    BindViewFactory<ExpeditionRoundButtonView>(game, "expeditions/reload_button");
    BindViewFactory<ExpeditionAnimatedBackgroundView>(game, "expeditions/background");
    BindViewFactory<ExpeditionWalkerAnimation>(game, "expeditions/walker");
    BindSingles<ExpeditionRewardIcons, ExpeditionItems, ExpeditionBuilding>(game);
  });
  wiring.Create(Phase::Settings, [](Container& game) {
    // The controllers are made now, each with a LazyView, which leaves the making of the panel
    // itself to the time it is needed.
    game.Instantiate<ExpeditionPanelController>(
        LazyView<ExpeditionPanelView>(game, "expeditions/panel", GameRoots::Shared));
    game.Instantiate<SelectExpeditionPanelController>(
        LazyView<SelectExpeditionPanelView>(game, "expeditions/select", GameRoots::Shared));
    game.Instantiate<ExpeditionConfirmRerollPanelController>(
        LazyView<ExpeditionConfirmRerollPanelView>(game, "expeditions/confirm_reroll", GameRoots::Shared));
    game.Instantiate<ExpeditionInfoPanelController>(
        LazyView<ExpeditionInfoPanelView>(game, "expeditions/info", GameRoots::Shared));
  });
  wiring.Create(Phase::Hud, [](Container& game) {
    HudView& hud = game.Resolve<HudView>();
    // Made at once with CreateView, unlike the panels, because the button belongs to the standing
    // HUD; its parent is the HUD's named place.
    game.Instantiate<ExpeditionHudButtonController>(
        CreateView<ExpeditionRoundButtonView>(game, "expeditions/hud_button", hud.Place("ExpeditionsPlace")));
    game.Instantiate<ExpeditionHudController>(hud.Bubble("ExpeditionHud"));
    game.Instantiate<ExpeditionRewardCollectFeedbackController>();
    game.Instantiate<ExpeditionFirstSteps>();
  });
}

}  // namespace

void WireExpeditions(Wiring& wiring) {
  // The two halves have no phase in common, so the phases and not the order of these calls decide
  // which steps run first.
  WireExpeditionModels(wiring);
  WireExpeditionViews(wiring);
}

}  // namespace lw
