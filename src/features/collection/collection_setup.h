#pragma once

#include <memory>
#include <vector>

#include "analytics/milestone_tracking.h"
#include "engine/container/inject.h"
#include "features/collection/chest_models.h"
#include "features/collection/chest_sources.h"
#include "features/collection/collectible_model.h"
#include "features/collection/collection_interfaces.h"
#include "savegame/model/record.h"

namespace lw {

class IBonusTree;
class IEarlyGameUnlockMoveAbTestFeature;
class IEventBus;
class ILogger;
class IPurchaseInteractionTrackingService;
class IRemoteCustomAttributeModel;
class ISelectedSavegameService;
class ITutorialModel;
struct GeneralTutorialSavegame;
struct TutorialConfig;

// The collection unlocks at a shaft count of the first mine, or at once beyond it; it hands out the Starter Chest once
// per player, and is complete at the first activation of a card of the Starter Chest card's area and rarity.
class CollectionTutorialModel final : public Implements<ICollectionTutorialModel> {
 public:
  LW_INJECT(CollectionTutorialModel(GeneralTutorialSavegame& record, const ICollectibleData& cards,
                                    const ICollectibleChestsData& chests, ISelectedSavegameService& selection,
                                    ITutorialModel& tutorial, IEarlyGameUnlockMoveAbTestFeature& earlyUnlock,
                                    const TutorialConfig& config, IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> ReceiveFreeCollectionChests() const override { return receiveFreeChests_; }
  ReadOnlyProperty<int> CollectionFeatureUnlockCorridor() const override { return unlockCorridor_; }
  ReadOnlyProperty<bool> CollectionFeatureUnlocked() const override { return featureUnlocked_; }
  ReadOnlyProperty<bool> CollectibleTutorialCompleted() const override { return tutorialCompleted_; }
  bool IsCollectionTutorialCard(const ICollectible& card) const override;
  void ActivatedCollectible() override;

 private:
  GeneralTutorialSavegame& record_;
  CollectibleType tutorialType_;
  CollectibleRarity tutorialRarity_;
  ReactiveProperty<bool> receiveFreeChests_{false};
  ReactiveProperty<int> unlockCorridor_;
  ReactiveProperty<bool> featureUnlocked_{false};
  ReactiveProperty<bool> tutorialCompleted_;
};

// The hints of the collection's tutorial, and the way from the collection to the chest shop.
class CollectionModel final : public Implements<ICollectionModel> {
 public:
  LW_INJECT(CollectionModel(ICollectionTutorialModel& tutorial, IPurchaseInteractionTrackingService& interactions,
                            IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> UnopenedTutorialChestsAvailable() const override { return unopenedTutorialChests_; }
  ReadOnlyProperty<bool> CollectibleNeedsSelection() const override { return needsSelection_; }
  ReadOnlyProperty<bool> ShouldShowCollectionBuildingArrow() const override { return showArrow_; }
  void OpenShop() override;

 private:
  IPurchaseInteractionTrackingService& interactions_;
  IEventBus& bus_;
  ReactiveProperty<bool> unopenedTutorialChests_{false};
  ReactiveProperty<bool> needsSelection_{false};
  ReactiveProperty<bool> showArrow_{false};
};

class CollectionTabModel final : public Implements<ICollectionTabModel> {
 public:
  ReadOnlyProperty<CollectibleType> CurrentActiveTab() const override { return tab_; }
  void ChangeActiveTab(CollectibleType type) override { tab_.Set(type); }

 private:
  ReactiveProperty<CollectibleType> tab_{CollectibleType::Elevator};
};

// Builds the collection of a game scene from the stored records: completes and repairs them (one warning for each
// repair), makes the cards, the chest stacks and the chest sources, and the shop's tiles.
class CollectionFactory {
 public:
  struct Tables {
    const ICollectibleData& Cards;
    const ICollectibleChestsData& Chests;
    const ICollectiblePartsData& Parts;
    const ICollectibleTargetChestsData& Targets;
    const ICollectibleRewards& Rewards;
  };

  LW_INJECT(CollectionFactory(const ICollectibleData& cards, const ICollectibleChestsData& chests,
                              const ICollectiblePartsData& parts, const ICollectibleTargetChestsData& targets,
                              const ICollectibleRewards& rewards, const CollectibleGenerator& generator, IEventBus& bus,
                              ILogger& logger, IDisposer& disposer));

  // Every card of the table gets a record, the default cards are active in a savegame that never had one, and each
  // area ends with one active card.
  CollectiblePool& CreateCollection(RecordList<CollectibleSavegame>& records, const std::vector<int>& mineNumbers,
                                    IBonusTree& bonusTree);
  // Every chest type gets a record; unknown types are dropped and negative counts read as 0.
  CollectibleChestsPool& CreateChestsPool(const ICollectiblePool& cards, RecordList<ChestSavegame>& records);
  CollectibleRewardsModel& CreateCollectibleRewards(ICollectibleChestsPool& chests, CollectibleRewardsSavegame& record,
                                                    ICollectionTutorialModel& tutorial);

 private:
  void RepairCardRecords(RecordList<CollectibleSavegame>& records);
  void ActivateDefaultCards(RecordList<CollectibleSavegame>& records, std::optional<CollectibleType> onlyArea);
  std::unique_ptr<ICollectibleChestTypeModel> CreateChestTypeModel(const ICollectiblePool& cards,
                                                                   ChestSavegame& record);

  Tables tables_;
  const CollectibleGenerator& generator_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
};

// Tells the player-relationship service whether the collection is open to the player.
class CollectiblesUnlockedRemoteCustomAttributeModel {
 public:
  LW_INJECT(CollectiblesUnlockedRemoteCustomAttributeModel(ICollectionTutorialModel& tutorial,
                                                           IRemoteCustomAttributeModel& attributes,
                                                           IDisposer& disposer));
};

}  // namespace lw
