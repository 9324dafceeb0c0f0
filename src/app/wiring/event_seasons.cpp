#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/events/seasons/season_backend.h"
#include "features/events/seasons/season_configuration.h"
#include "features/events/seasons/season_experience.h"
#include "features/events/seasons/season_model.h"
#include "features/events/seasons/season_pass_door.h"
#include "features/events/seasons/season_persistence.h"
#include "features/events/seasons/season_popups.h"
#include "features/events/seasons/season_rewards.h"
#include "features/events/seasons/season_tables.h"
#include "features/events/seasons/shop/season_pass_item.h"
#include "features/events/seasons/shop/season_pass_offers.h"
#include "features/tutorials/tutorial_model.h"
#include "framework/contexts/config_binding.h"
#include "items/consumables/consumable_kinds.h"
#include "items/consumables/item_pool.h"
#include "savegame/model/player_records.h"
#include "shop/offer_kinds.h"
#include "standins/backend/events.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"

// Event seasons: their tables and looks, the backend's schedule, and the models of the latest season. The season
// views have a wiring of their own.

namespace lw {
namespace {

void BindSeasonServices(Container& project) {
  BindSingles<SeasonPassConsumableConversionStrategy, EventSeasonRewardsImporter, EventSeasonLevelImporter,
              EventMineRewardExperienceImporter>(project);
  BindConfig<EventSeasonConfigData>(project, "event_seasons");
  project.BindSingle<EventSeasonConfig>();
  BindConfig<PremiumVisualsConfig>(project, "premium_visuals");
  project.BindSingle<EventSeasonBundles>();
  project.BindSingle<EventSeasonSanitizer>();
  project.BindSingle<EventSeasonConnection>().WhenInjectedInto<EventSeasonBackend>();
  project.BindSingle<EventSeasonBackend>();
  project.BindSingle<EventSeasonProxyService>();
}

void BindSeasonModels(Container& game) {
  BindSingles<EventSeasonFactory, EventSeasonPersistencePool, EventSeasonSystemStatePersistence, PremiumVisualsService,
              EventSeasonModel, EventSeasonExperiencePointsModel, EventSeasonTutorialModel,
              EventSeasonInterstitialModel, SeasonPassOfferDoor, EventSeasonRewardGrants, EventSeasonRewardsModel>(
      game);
  // The notice of past events' season points, only for a build that finds the update's flag set.
  if (game.Resolve<UpdateInfoSavegame>().ShouldShowUpdateInfo) game.BindSingle<UpdateInfoModel>();
}

}  // namespace

void WireEventSeasons(Wiring& wiring) {
  wiring.Bind(Phase::Project, BindSeasonServices);
  wiring.Create(Phase::Project, [](Container& project) {
    HandleEventSeasonCalls(project.Resolve<StandInBackend>(), project.Resolve<StandInServerState>());
    project.Resolve<ConsumableKinds>().Register(ConsumableType::SeasonPass,
                                                SeasonPassKind(project.Resolve<IEventSeasonProxy>()));
    // A season's pass is bought once; the season's own door opens it.
    project.Resolve<OfferKinds>().Register(
        IapType::SeasonPass,
        {.Panel = OfferPanel::Fullscreen, .OneTime = true, .OwnFeedback = true, .CardOnlyWhenSold = true});
  });
  wiring.Bind(Phase::MineData, BindSeasonModels);
  // The season and its experience follow from here on; the map's island and the event's reward cards read them.
  wiring
      .Create(Phase::MineData,
              [](Container& game) {
                game.Resolve<IEventSeasonModel>();
                game.Resolve<IEventSeasonExperiencePointsModel>();
                game.Instantiate<EventSeasonPassBoughtModel>();
                auto& tutorial = game.Resolve<IEventSeasonTutorialModel>();
                game.Resolve<FeatureTutorialFlags>().EventSeasonTutorialActive.Follow(game, tutorial.TutorialActive());
                game.Resolve<IEventSeasonInterstitialModel>();
              })
      .After("Tutorials");
  // The rewards grant items, so they come once the items are there; at once a past season's rest is collected.
  wiring.Create(Phase::FeaturePanels, [](Container& game) { game.Resolve<IEventSeasonRewardsModel>(); }).After("Items");
  // The season pass joins the shop's pool before the store's purchases reach it in the shop's step, and once every
  // item is there: the offers' services hold the deliveries, which hold the super managers' items.
  wiring.Bind(Phase::FeaturePanels, [](Container& game) { game.BindSingle<EventSeasonOfferModels>(); });
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) {
                game.Resolve<ConsumableKinds>().MakeItems(game, game.Resolve<ConsumableItemModelPool>(),
                                                          ConsumableType::SeasonPass);
                game.Resolve<EventSeasonOfferModels>();
              })
      .After("Items")
      .After("SuperManagerShop")
      .After("MainlandShop")
      .Before("Shop");
}

}  // namespace lw
