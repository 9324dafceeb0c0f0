#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/events/backend/event_mine_backend.h"
#include "features/events/content/event_mine_asset_loading.h"
#include "features/events/content/event_mine_difficulty.h"
#include "features/events/content/event_mine_loader.h"
#include "features/events/content/event_mine_proxy.h"
#include "features/events/event_badges_config.h"
#include "features/events/event_mine_service.h"
#include "features/events/event_mines_state.h"
#include "features/events/event_savegame_manager.h"
#include "features/events/shop/event_offers.h"
#include "framework/contexts/config_binding.h"
#include "shop/offer_kinds.h"
#include "standins/backend/events.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"

// Event mines: the backend's events, their stored records, the current event's content and the event mine's data.

namespace lw {
namespace {

void BindEventMines(Container& project) {
  project.BindSingle<EventMineConnection>().WhenInjectedInto<EventMineBackend>();
  project.BindSingle<EventMineBackend>();
  // Made at start, so that it has each savegame's events before the savegame's open mine is chosen.
  project.BindSingle<EventMineService>().NonLazy();
  project.BindSingle<EventMineLoader>();
  BindConfig<EventBadgesConfigData>(project, "event_badges");
  project.BindSingle<EventBadgesConfig>();
  // Made at start, so that it follows the current event from the first savegame on.
  project.BindSingle<EventMineProxyService>().NonLazy();
  project.BindSingle<EventMineDifficultyProvider>();
  project.BindSingle<EventMineLook>();
  // The shop asks the event for the pictures of its offers and tells it when they were seen.
  project.BindSingle<EventShopOffers>();
}

}  // namespace

void WireEventMines(Wiring& wiring) {
  wiring.Bind(Phase::Project, BindEventMines);
  wiring.Create(Phase::Project, [](Container& project) {
    HandleEventCalls(project.Resolve<StandInBackend>(), project.Resolve<StandInServerState>());
    project.Resolve<OfferKinds>().Register(IapType::EventOffer, {.EventsOffer = true});
  });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<EventMinesStateService>();
    savegame.BindSingle<EventMineAssetLoading>();
  });
  // The first thing of every build, before the mine's looks are read: the current event, and its content anew.
  wiring.Create(Phase::Persistence, [](Container& game) { game.Resolve<IEventMineProxyService>().CheckEventMine(); });
  wiring.Create(Phase::Map, [](Container& game) { game.Instantiate<EventMinePreloader>(); });
  // The event's offers and the decoration bundles join the shop's pool before the store's purchases reach it in the
  // shop's step, and once every item is there: the offers' services hold the deliveries, which hold the super
  // managers' items.
  wiring.Bind(Phase::FeaturePanels, [](Container& game) { game.BindSingle<EventOfferModels>(); });
  wiring.Create(Phase::FeaturePanels, [](Container& game) { game.Resolve<EventOfferModels>(); })
      .After("Items")
      .After("SuperManagerShop")
      .After("MainlandShop")
      .Before("Shop");
  // After the island, whose model collects what an event left when the next arrives.
  wiring.Bind(Phase::Collectibles, [](Container& game) { game.BindSingle<EventSavegameManager>(); });
  wiring.Create(Phase::Collectibles, [](Container& game) { game.Resolve<EventSavegameManager>(); });
}

}  // namespace lw
