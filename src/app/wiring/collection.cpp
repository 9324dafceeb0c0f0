/*
 * Declares the collection's tables, savegame parts and models, and creates those that must exist
 * without waiting for a caller. The project steps bind the importers, check their tables and
 * register the chest item kind. For the game, BindCollectionModels declares a chain in which one
 * CollectionFactory builds the cards, then the chests from the cards, then the rewards from the
 * chests. WireCollection resolves the end of that chain in FeaturePanels, which builds the rest of
 * it on the way.
 */
#include "ads/rewarded_video.h"
#include "analytics/purchase_interaction.h"
#include "analytics/transactions.h"
#include "app/wiring.h"
#include "currency/super_cash.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "features/collection/chest_item.h"
#include "features/collection/chest_models.h"
#include "features/collection/chest_sources.h"
#include "features/collection/collection_setup.h"
#include "features/collection/collection_tables.h"
#include "features/collection/ui/collection_first_steps.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_kinds.h"
#include "items/items_interfaces.h"
#include "map/model/map_model.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/mine_models.h"
#include "savegame/model/collection_records.h"
#include "savegame/model/offer_records.h"

namespace lw {

namespace {

void BindCollectionContent(Container& project) {
  BindSingles<ChestConsumableConversionStrategy, CollectibleImporter, CollectibleChestsImporter,
              CollectiblePartsImporter, CollectibleRewardsImporter, CollectibleTargetChestsImporter, ChestDataProxy,
              CollectibleGenerator, CollectibleSortingStrategy>(project);
}

// A table that breaks a rule of the collection stops the start, naming the table and the rule.
void CheckCollectionContent(Container& project) {
  // The shared base type lets one loop initialize five different importers. The list is complete
  // before the loop begins, so all five are resolved before the first one is initialized.
  for (AbstractImporter* importer : std::initializer_list<AbstractImporter*>{
           &project.Resolve<CollectibleImporter>(), &project.Resolve<CollectibleChestsImporter>(),
           &project.Resolve<CollectiblePartsImporter>(), &project.Resolve<CollectibleRewardsImporter>(),
           &project.Resolve<CollectibleTargetChestsImporter>()}) {
    importer->Initialize();
  }
  // This check compares loaded tables with each other, so it has to follow the loop. It takes
  // three of the five importers; the rewards and target chest tables are covered here by their
  // Initialize alone.
  CheckCollectionTables(project.Resolve<CollectibleImporter>(), project.Resolve<CollectibleChestsImporter>(),
                        project.Resolve<CollectiblePartsImporter>());
}

// Keeps the provider's order: unlocked mines 1, 2 and 5 give {1, 2, 5}, and no unlocked mine gives
// an empty list.
std::vector<int> UnlockedMineNumbers(Container& game) {
  std::vector<int> numbers;
  for (const UnlockedMineModel* mine : game.Resolve<IAllUnlockedMineModelDataProvider>().AllUnlockedMineModels()) {
    numbers.push_back(mine->MineNumber());
  }
  return numbers;
}

// The cards, chests and chest sources are rebuilt with every game level, from their records completed and repaired.
void BindCollectionModels(Container& game) {
  game.BindSingle<CollectionFactory>();
  // The first link of the chain. IAllUnlockedMineModelDataProvider stands in Needs although the
  // function does not name it, because UnlockedMineNumbers resolves it from the same container.
  game.BindFunction<CollectiblePool>([](Container& level) -> CollectiblePool& {
        return level.Resolve<CollectionFactory>().CreateCollection(
            level.Resolve<RecordList<CollectibleSavegame>>(), UnlockedMineNumbers(level), level.Resolve<IBonusTree>());
      })
      .Needs<CollectionFactory, RecordList<CollectibleSavegame>, IAllUnlockedMineModelDataProvider, IBonusTree>();
  // Takes the cards through ICollectiblePool, so the chests are built on the finished card pool
  // and their own ChestSavegame records.
  game.BindFunction<CollectibleChestsPool>([](Container& level) -> CollectibleChestsPool& {
        return level.Resolve<CollectionFactory>().CreateChestsPool(level.Resolve<ICollectiblePool>(),
                                                                   level.Resolve<RecordList<ChestSavegame>>());
      })
      .Needs<CollectionFactory, ICollectiblePool, RecordList<ChestSavegame>>();
  // The last link: it asks for ICollectibleChestsPool, and through that for the cards. The
  // tutorial model it also needs is bound in the MineData phase.
  game.BindFunction<CollectibleRewardsModel>([](Container& level) -> CollectibleRewardsModel& {
        return level.Resolve<CollectionFactory>().CreateCollectibleRewards(level.Resolve<ICollectibleChestsPool>(),
                                                                           level.Resolve<CollectibleRewardsSavegame>(),
                                                                           level.Resolve<ICollectionTutorialModel>());
      })
      .Needs<CollectionFactory, ICollectibleChestsPool, CollectibleRewardsSavegame, ICollectionTutorialModel>();
  BindSingles<TargetChestRotationPersistence, RandomRarityRotationStrategy, TargetChestTypeModelStrategy>(game);
  // Needs repeats by hand what the function resolves: the eleven members of Services, then the
  // chests pool, the target chest strategy and the disposer. A service added to the function has
  // to be added to the list as well.
  game.BindFunction<ChestPackageModelFactory>([](Container& level) -> ChestPackageModelFactory& {
        // The braces fill Services by position, so the order of these calls must follow the order
        // that Services expects.
        const ChestPackageModelFactory::Services services{level.Resolve<IRewardedVideoService>(),
                                                          level.Resolve<IAdModel>(),
                                                          level.Resolve<IChestData>(),
                                                          level.Resolve<ICollectibleRewardsPersistence>(),
                                                          level.Resolve<IChestNotificationModel>(),
                                                          level.Resolve<ITransactionHandlerService>(),
                                                          level.Resolve<IDispatcher>(),
                                                          level.Resolve<IEventBus>(),
                                                          level.Resolve<IPremiumCurrencyProvider>(),
                                                          level.Resolve<IConsumableItemModelPool>(),
                                                          level.Resolve<ISuperCashInteractionService>()};
        // The first disposer stands where the other Make calls of this wiring pass a container,
        // and the last one is an ordinary argument for the factory.
        return Make<ChestPackageModelFactory>(
            level.Resolve<IDisposer>(), services, level.Resolve<ICollectibleChestsPool>(),
            level.Resolve<TargetChestTypeModelStrategy>(), level.Resolve<IDisposer>());
      })
      .Needs<IRewardedVideoService, IAdModel, IChestData, ICollectibleRewardsPersistence, IChestNotificationModel,
             ITransactionHandlerService, IDispatcher, IEventBus, IPremiumCurrencyProvider, IConsumableItemModelPool,
             ISuperCashInteractionService, ICollectibleChestsPool, TargetChestTypeModelStrategy, IDisposer>();
}

}  // namespace

void WireCollection(Wiring& wiring) {
  wiring.Bind(Phase::Project, BindCollectionContent);
  // Runs as a create step because it resolves the importers that BindCollectionContent has to bind
  // beforehand.
  wiring.Create(Phase::Project, CheckCollectionContent);
  wiring.Create(Phase::Project, [](Container& project) { RegisterChestItemKind(project.Resolve<ConsumableKinds>()); });
  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    savegame.BindSingle<ChestNotificationModel>();
    savegame.BindSingle<CollectibleRewardsPersistence>();
  });
  wiring.Bind(Phase::MineData, [](Container& game) {
    game.BindSingle<CollectionTutorialModel>();
    game.BindSingle<CollectionModel>();
  });
  // The result is dropped; the call is there so that the model exists from this phase on.
  wiring.Create(Phase::MineData, [](Container& game) { game.Resolve<ICollectionModel>(); });
  wiring.Bind(Phase::FeaturePanels, BindCollectionModels);
  // Resolving the rewards model also builds the chests and cards it depends on. After places this
  // step behind the one named Shop, so an order among the steps of the same phase is stated here
  // and does not rest on the order of the Wire calls.
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) {
                game.Resolve<CollectibleRewardsModel>();
                game.Resolve<TargetChestTypeModelStrategy>();
              })
      .After("Shop");
  wiring.Create(Phase::Hud, [](Container& game) {
    game.Instantiate<CollectiblesUnlockedRemoteCustomAttributeModel>();
    game.Instantiate<CollectionFirstSteps>();
  });
}

}  // namespace lw
