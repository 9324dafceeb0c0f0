/*
 * Wires the card collection of a game scene to its stored records and keeps its tutorial hints up
 * to date. The factory first mends the record lists in place, then builds models that hold
 * references into those same records, so the lists have to outlive the models. Cards come first,
 * since the chest stacks take the card pool, and the rewards model in turn takes the chest pool.
 * The tutorial and hint models run on subscriptions made in their constructors: bus events and
 * changed properties go in, flags come out, and two of those flags are written back to the
 * savegame.
 */
#include "features/collection/collection_setup.h"

#include <fmt/core.h>
#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "features/collection/collection_events.h"
#include "features/tutorials/tutorial_config.h"
#include "framework/events/event_bus.h"
#include "mine/bonus/bonus_tree.h"
#include "player_services/ab_test_features.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/selected_savegame_service.h"
#include "savegame/model/stored_value_repair.h"
#include "savegame/model/tutorial_records.h"
#include "shop/shop_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/logging/logger.h"

namespace lw {

namespace {

// Copies of the returned property share one state, which is why lambdas below can capture it by
// value and still set it for each other. The subscription writes through the reference, so the
// stored bool must live as long as the owner's subscriptions.
ReactiveProperty<bool> StoredBool(IDisposer& owner, bool& stored) {
  ReactiveProperty<bool> flag(stored);
  flag.Subscribe(owner, [&stored](bool value) { stored = value; });
  return flag;
}

// A corridor card looks for the node of all corridors and a ground card for the warehouse node. A
// value outside the three areas falls through to the root node.
BonusNodeType AreaNodeType(CollectibleType type) {
  switch (type) {
    case CollectibleType::Corridor: return BonusNodeType::AllCorridors;
    case CollectibleType::Ground: return BonusNodeType::Warehouse;
    case CollectibleType::Elevator: return BonusNodeType::Elevator;
  }
  return BonusNodeType::Root;
}

}  // namespace

// ---- CollectionTutorialModel ----

CollectionTutorialModel::CollectionTutorialModel(GeneralTutorialSavegame& record, const ICollectibleData& cards,
                                                 const ICollectibleChestsData& chests,
                                                 ISelectedSavegameService& selection, ITutorialModel& tutorial,
                                                 IEarlyGameUnlockMoveAbTestFeature& earlyUnlock,
                                                 const TutorialConfig& config, IEventBus& bus, IDisposer& disposer)
    : record_(record),
      tutorialType_(cards.CollectibleType(chests.TutorialPartId())),
      tutorialRarity_(cards.Rarity(chests.TutorialPartId())),
      unlockCorridor_(config.TierUnlocksCollection),
      tutorialCompleted_(StoredBool(disposer, record.CollectionTutorialCompleted)) {
  // Copied into a local so that the lambda holds the number itself and does not reach back into
  // the config after the constructor has returned.
  const int configured = config.TierUnlocksCollection;
  CombineLatest(earlyUnlock.FeatureEnabled(), earlyUnlock.CollectibleUnlockCorridor(),
                [configured](bool enabled, int corridor) { return enabled ? corridor : configured; })
      .Subscribe(disposer, [this](int corridor) { unlockCorridor_.Set(corridor); });

  const ReactiveProperty<bool> chestsReceived = StoredBool(disposer, record.HasReceivedFreeCollectionChests);
  // Read once, at construction: a mine unlocked or a prestige gained later does not change it for
  // this object. Mine 1 at prestige 0 gives false; mine 1 at prestige 1 gives true.
  const bool beyondFirstMine = selection.HighestUnlockedMineNumber() > 1 || selection.SelectedMinePrestige() > 0;
  // With a needed count of 5, the fourth shaft leaves the collection closed and the fifth opens
  // it. Chests received earlier keep it open even if the test feature later raises the count. That
  // flag is read here but is not a source, so a change to it alone does not run this again.
  CombineLatest(tutorial.CurrentTier(), unlockCorridor_, [beyondFirstMine, chestsReceived](int shafts, int needed) {
    return beyondFirstMine || chestsReceived.Value() || shafts >= needed;
  }).Subscribe(disposer, [this](bool unlocked) { featureUnlocked_.Set(unlocked); });

  // Raising the signal below comes back here and marks the chests as received in the record. That
  // turns the condition below false, but nothing sets the signal back, so it stays true for the
  // life of this object. The next object built on the same record starts with false and does not
  // raise it again.
  receiveFreeChests_.IfTrue().Subscribe(disposer, [chestsReceived] { chestsReceived.Set(true); });
  CombineLatest(featureUnlocked_, chestsReceived, [](bool unlocked, bool received) { return unlocked && !received; })
      .DistinctUntilChanged()
      .IfTrue()
      .Subscribe(disposer, [this] { receiveFreeChests_.Set(true); });

  // Completion is set to true here and never taken back by this class, so selecting other cards
  // afterwards has no effect on it.
  bus.OnEvent<CollectibleSelectedEvent>().Subscribe(disposer, [this](const CollectibleSelectedEvent& selected) {
    if (selected.Collectible != nullptr && IsCollectionTutorialCard(*selected.Collectible)) {
      tutorialCompleted_.Set(true);
    }
  });
}

// The card's id is not compared, so another card of the same area and rarity counts as well.
bool CollectionTutorialModel::IsCollectionTutorialCard(const ICollectible& card) const {
  return card.Type() == tutorialType_ && card.Rarity() == tutorialRarity_;
}

// Writes straight to the record without a property, so no subscriber hears of it. It is separate
// from the completion flag, which follows the selection event.
void CollectionTutorialModel::ActivatedCollectible() {
  record_.HasShownCollectibleActivationTutorial = true;
}

// ---- CollectionModel ----

CollectionModel::CollectionModel(ICollectionTutorialModel& tutorial, IPurchaseInteractionTrackingService& interactions,
                                 IEventBus& bus, IDisposer& disposer)
    : interactions_(interactions), bus_(bus) {
  bus.OnEvent<AmountOfTutorialChestsAvailableChangedEvent>().Subscribe(
      disposer, [this](const AmountOfTutorialChestsAvailableChangedEvent& e) {
        unopenedTutorialChests_.Set(e.AmountAvailable > 0);
      });
  // From the first build of the Starter Chest's card: unlocked at level 1, and not yet activated.
  ICustomLifecycle& watch = CustomLifecycle::Create(disposer);
  // First lets a single matching event through, so a card built again later is not watched a
  // second time. Its condition has already ruled out null, which is why the handler dereferences
  // the card without a check.
  bus.OnEvent<CollectibleInitializedEvent>()
      .First([&tutorial](const CollectibleInitializedEvent& e) {
        return e.Collectible != nullptr && tutorial.IsCollectionTutorialCard(*e.Collectible);
      })
      .Subscribe(disposer, [this, &tutorial, &watch](const CollectibleInitializedEvent& e) {
        ICollectible& card = *e.Collectible;
        // Completion is read at the moment the card reaches level 1: if the tutorial is already
        // done, the hint stays off. Later levels do not touch the flag.
        card.Level().Where([](int level) { return level == 1; }).Subscribe(watch, [this, &tutorial] {
          needsSelection_.Set(!tutorial.CollectibleTutorialCompleted().Value());
        });
        // Activation is what clears the hint. It is watched after the level, so if both properties
        // report their current value on subscribing, a card that is already active at level 1 ends
        // with the hint off.
        card.State()
            .Where([](CollectibleState state) { return state == CollectibleState::Active; })
            .Subscribe(watch, [this] { needsSelection_.Set(false); });
      });
  CombineLatest(unopenedTutorialChests_, needsSelection_, [](bool chests, bool selection) {
    return chests || selection;
  }).Subscribe(disposer, [this](bool show) { showArrow_.Set(show); });
}

void CollectionModel::OpenShop() {
  bus_.Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::Chest});
  interactions_.StartRecording(InteractionAccessPoint::ShopButtonCollectibles, {});
}

// ---- CollectionFactory ----

CollectionFactory::CollectionFactory(const ICollectibleData& cards, const ICollectibleChestsData& chests,
                                     const ICollectiblePartsData& parts, const ICollectibleTargetChestsData& targets,
                                     const ICollectibleRewards& rewards, const CollectibleGenerator& generator,
                                     IEventBus& bus, ILogger& logger, IDisposer& disposer)
    : tables_{cards, chests, parts, targets, rewards},
      generator_(generator),
      bus_(bus),
      logger_(logger),
      disposer_(disposer) {}

// The repair has to run first, because the steps after it look up each record's id in the card
// table. Missing records are added next, so that the default cards have a record to activate, and
// models are made last, from the finished states and levels.
CollectiblePool& CollectionFactory::CreateCollection(RecordList<CollectibleSavegame>& records,
                                                     const std::vector<int>& mineNumbers, IBonusTree& bonusTree) {
  CollectiblePool& pool = Make<CollectiblePool>(disposer_);
  RepairCardRecords(records);
  for (const int id : tables_.Cards.GetCollectibleIDs()) {
    if (!FindRecord(records, &CollectibleSavegame::CollectibleId, id)) {
      AddRecord(records, CollectibleSavegame{.CollectibleId = id});
    }
  }
  // Tells a savegame without any active card, such as a new one, from one with a gap in some
  // areas. The first gets all default cards without a warning; in the second, an area that still
  // has its active card is left alone and each other area is logged and refilled.
  const bool anyActive = std::any_of(records.begin(), records.end(),
                                     [](const auto& record) { return record->State == CollectibleState::Active; });
  if (!anyActive) {
    ActivateDefaultCards(records, std::nullopt);
  } else {
    for (const CollectibleType area : AllCollectibleTypes) {
      const bool areaActive = std::any_of(records.begin(), records.end(), [&](const auto& record) {
        return record->State == CollectibleState::Active &&
               tables_.Cards.CollectibleType(record->CollectibleId) == area;
      });
      if (areaActive) continue;
      logger_.Warning("The stored cards of the area {0} had no active card; its default card is active again",
                      EnumName(area));
      ActivateDefaultCards(records, area);
    }
  }
  for (const auto& record : records) {
    const CollectibleType area = tables_.Cards.CollectibleType(record->CollectibleId);
    // Keeps the mines whose bonus tree has a node for this card's area. With mines 1, 2 and 3 and
    // no such node in mine 2, the card gets 1 and 3. The list may be empty; the card is made all
    // the same.
    std::vector<int> mines;
    std::copy_if(mineNumbers.begin(), mineNumbers.end(), std::back_inserter(mines),
                 [&](int mine) { return bonusTree.GetNode(AreaNodeType(area), mine) != nullptr; });
    pool.Add(Make<CollectibleModel>(disposer_, CollectiblePersistence(*record, disposer_), std::move(mines), disposer_,
                                    bonusTree, tables_.Cards, bus_));
  }
  // Published after the loop, so that listeners find the pool already filled.
  bus_.Publish(CollectiblePoolCreatedEvent{&pool});
  return pool;
}

// Unknown cards are dropped, levels outside the table clamped into it; of two active cards of an area the first stays
// active.
void CollectionFactory::RepairCardRecords(RecordList<CollectibleSavegame>& records) {
  std::vector<int> unknown;
  // Runs before the loops below, which ask the table for the top level and area of each remaining
  // id. The ids are collected on the way, since the records are gone by the time the warning is
  // written.
  std::erase_if(records, [&](const std::shared_ptr<CollectibleSavegame>& record) {
    if (tables_.Cards.IsKnown(record->CollectibleId)) return false;
    unknown.push_back(record->CollectibleId);
    return true;
  });
  // One line for all of them, however many a damaged file holds.
  if (unknown.size() == 1) {
    logger_.Warning("The stored card {0} is not in the card table; it is dropped", unknown.front());
  } else if (!unknown.empty()) {
    logger_.Warning("{0} stored cards are not in the card table, the first {1}; they are dropped", unknown.size(),
                    unknown.front());
  }
  // A content update may lower a card's top level, and every bonus of the card is read from its level's row.
  for (const auto& record : records) {
    const int top = tables_.Cards.MaxLevel(record->CollectibleId);
    // With a top level of 10, a stored 12 becomes 10 and a stored -1 becomes 0. The table's top
    // level must not be below 0, as std::clamp needs its bounds in order.
    const int clamped = std::clamp(record->Level, 0, top);
    if (clamped == record->Level) continue;
    // Logged before the assignment, because the message quotes the old level from the record.
    logger_.Warning("The stored card {0} was at level {1}, outside 0 to {2}; it is at level {3} now",
                    record->CollectibleId, record->Level, top, clamped);
    record->Level = clamped;
  }
  for (const CollectibleType area : AllCollectibleTypes) {
    // Starts anew for each area. The first active card in stored order keeps its state, whatever
    // its level, and later ones are demoted.
    bool seen = false;
    for (const auto& record : records) {
      if (record->State != CollectibleState::Active || tables_.Cards.CollectibleType(record->CollectibleId) != area) {
        continue;
      }
      if (!seen) {
        seen = true;
        continue;
      }
      logger_.Warning("The stored card {0} was a second active card of the area {1}; it is inactive now",
                      record->CollectibleId, EnumName(area));
      // The demoted state follows from the level: a card at level 3 goes back to unlocked, one at
      // level 0 to locked.
      record->State = record->Level > 0 ? CollectibleState::Unlocked : CollectibleState::Locked;
    }
  }
}

// Without an area it covers all of them. It does not deactivate other cards, so callers use it
// just where no card is active; one active card per area also rests on the table marking one
// default card for each.
void CollectionFactory::ActivateDefaultCards(RecordList<CollectibleSavegame>& records,
                                             std::optional<CollectibleType> onlyArea) {
  for (const auto& record : records) {
    const int id = record->CollectibleId;
    if (!tables_.Cards.IsUnlockedByDefault(id)) continue;
    if (onlyArea && tables_.Cards.CollectibleType(id) != *onlyArea) continue;
    record->State = CollectibleState::Active;
    // An active card needs at least level 1: a new record at 0 is raised to 1, while a stored
    // level of 4 is kept.
    record->Level = std::max(record->Level, 1);
  }
}

CollectibleChestsPool& CollectionFactory::CreateChestsPool(const ICollectiblePool& cards,
                                                           RecordList<ChestSavegame>& records) {
  // Comes before the steps that print a type by name or build a stack from it. An undefined value
  // has no name to print, so the warning shows its number.
  std::erase_if(records, [this](const std::shared_ptr<ChestSavegame>& record) {
    if (IsDefined(record->Type)) return false;
    logger_.Warning("The stored chests of the type {0} are of no chest type; they are dropped",
                    static_cast<int>(record->Type));
    return true;
  });
  for (const auto& record : records) {
    if (record->Amount >= 0) continue;
    logger_.Warning("The stored count of the chest {0} was {1}; it counts as 0", EnumName(record->Type),
                    record->Amount);
    record->Amount = 0;
  }
  // Runs after the drop and adds what is missing, so the loop below makes a stack for each chest
  // type, including those the player has never owned.
  for (const ChestType type : AllChestTypes()) {
    if (!FindRecord(records, &ChestSavegame::Type, type)) AddRecord(records, ChestSavegame{.Type = type});
  }
  CollectibleChestsPool& pool = Make<CollectibleChestsPool>(disposer_, tables_.Targets, bus_, disposer_);
  for (const auto& record : records) pool.Add(CreateChestTypeModel(cards, *record));
  // Called once all stacks have been added to the pool.
  pool.Setup();
  return pool;
}

// Picks one of three kinds of stack: the fixed tutorial chest, a chest listed in the chest table,
// or, for whatever is left, a target chest. Each keeps working on the record passed in.
std::unique_ptr<ICollectibleChestTypeModel> CollectionFactory::CreateChestTypeModel(const ICollectiblePool& cards,
                                                                                    ChestSavegame& record) {
  const ChestType type = record.Type;
  if (type == ChestType::Tutorial) {
    const int id = tables_.Chests.TutorialPartId();
    // Built from the same part id that the tutorial model takes its area and rarity from, so the
    // card this chest yields is one that can complete the tutorial. Nothing is rolled here.
    const CollectibleGain gain{{tables_.Cards.CollectibleType(id), tables_.Cards.Rarity(id), tables_.Cards.Variant(id)},
                               tables_.Chests.TutorialPartAmount()};
    return std::make_unique<TutorialChestTypeModel>(record, gain, logger_, disposer_);
  }
  if (tables_.Chests.ContainsInfoAbout(type)) {
    // The enum's numeric value serves as the row id in the chest and parts tables, so renumbering
    // the enum would read other rows.
    const int chestId = static_cast<int>(type);
    std::vector<CollectibleRarityCondition> conditions;
    for (const CollectibleRarity rarity : AllCollectibleRarities) {
      // One condition for each rarity, with the roll range and the least amount of parts taken
      // from the row of this chest.
      conditions.push_back({rarity, tables_.Parts.MinRoll(chestId, rarity), tables_.Parts.MaxRoll(chestId, rarity),
                            tables_.Parts.MinAmount(chestId, rarity)});
    }
    return std::make_unique<CollectibleChestTypeModel>(
        record, tables_.Chests.PartsInChest(chestId), generator_,
        std::make_unique<CollectibleChestCollectiblePerRarityStrategy>(std::move(conditions), tables_.Chests),
        std::make_unique<CollectibleChestUpgradeableCollectiblesProvider>(cards), logger_, disposer_);
  }
  // The size of a target chest is the sum over its entries: amounts of 10 and 2 make 12 parts. A
  // type without entries gets a size of 0.
  int parts = 0;
  for (const auto& entry : tables_.Targets.GetCollectiblesAmount(type)) parts += entry.second;
  return std::make_unique<CollectibleChestTypeModel>(
      record, parts, generator_, std::make_unique<TargetChestCollectiblesPerRarityStrategy>(tables_.Targets),
      std::make_unique<TargetChestUpgradeableCollectiblesProvider>(tables_.Targets.GetChestArea(type), cards), logger_,
      disposer_);
}

CollectibleRewardsModel& CollectionFactory::CreateCollectibleRewards(ICollectibleChestsPool& chests,
                                                                     CollectibleRewardsSavegame& record,
                                                                     ICollectionTutorialModel& tutorial) {
  // Both counts pass through the repair with a lower bound of 0 before the rewards model is built
  // on the record, so the model starts from the checked values.
  StoredValueRepair repair(logger_);
  repair.AtLeast(record.VideosWatchedToday, 0, "count of the day's chest videos");
  repair.AtLeast(record.ChestsReceived, 0, "count of chests received");
  CollectibleRewardsModel& rewards = Make<CollectibleRewardsModel>(disposer_, tables_.Rewards, chests, tables_.Chests,
                                                                   record, tutorial, bus_, disposer_);
  rewards.Setup();
  return rewards;
}

// ---- CollectiblesUnlockedRemoteCustomAttributeModel ----

CollectiblesUnlockedRemoteCustomAttributeModel::CollectiblesUnlockedRemoteCustomAttributeModel(
    ICollectionTutorialModel& tutorial, IRemoteCustomAttributeModel& attributes, IDisposer& disposer) {
  // The value sent follows the completion of the tutorial and not the unlocking of the feature: a
  // player whose collection is open but who has not yet selected a tutorial card is reported as
  // false. The attribute model is captured by reference and must outlive the subscription.
  tutorial.CollectibleTutorialCompleted().Subscribe(
      disposer, [&attributes](bool completed) { attributes.SetCollectiblesUnlocked(completed); });
}

}  // namespace lw
