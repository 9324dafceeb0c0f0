#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "features/collection/collectible_generation.h"
#include "features/collection/collection_interfaces.h"
#include "savegame/model/collection_records.h"

namespace lw {

class IDispatcher;
class IEventBus;
class ILogger;
struct IapSavegame;
struct TargetChestRotationSavegame;

// The stack of a regular or target chest type, whose parts the generator rolls.
class CollectibleChestTypeModel final : public ICollectibleChestTypeModel {
 public:
  CollectibleChestTypeModel(ChestSavegame& record, int partsAmount, const CollectibleGenerator& generator,
                            std::unique_ptr<ICollectiblesPerRarityStrategy> strategy,
                            std::unique_ptr<IUpgradeableCollectiblesProvider> provider, ILogger& logger,
                            IDisposer& disposer);

  ChestType Type() const override { return type_; }
  ReadOnlyProperty<int> ChestsAmount() const override { return amount_; }
  void AddChests(int amount) override;
  std::vector<CollectibleGain> Open() override;
  int GuaranteedPartsAmount(CollectibleRarity rarity) const override;
  int PartsAmount() const override { return partsAmount_; }

 private:
  ChestType type_;
  int partsAmount_;
  const CollectibleGenerator& generator_;
  std::unique_ptr<ICollectiblesPerRarityStrategy> strategy_;
  std::unique_ptr<IUpgradeableCollectiblesProvider> provider_;
  ILogger& logger_;
  ReactiveProperty<int> amount_;
};

// The Starter Chest: always the same card's parts.
class TutorialChestTypeModel final : public ICollectibleChestTypeModel {
 public:
  TutorialChestTypeModel(ChestSavegame& record, CollectibleGain gain, ILogger& logger, IDisposer& disposer);

  ChestType Type() const override { return ChestType::Tutorial; }
  ReadOnlyProperty<int> ChestsAmount() const override { return amount_; }
  void AddChests(int amount) override;
  std::vector<CollectibleGain> Open() override;
  int GuaranteedPartsAmount(CollectibleRarity rarity) const override { return rarity == CollectibleRarity::Rare; }
  int PartsAmount() const override { return 1; }

 private:
  CollectibleGain gain_;
  ILogger& logger_;
  ReactiveProperty<int> amount_;
};

// All stacks, with the total and the best chest to show.
class CollectibleChestsPool final : public Implements<ICollectibleChestsPool> {
 public:
  CollectibleChestsPool(const ICollectibleTargetChestsData& targets, IEventBus& bus, IDisposer& disposer);

  // Before Setup.
  void Add(std::unique_ptr<ICollectibleChestTypeModel> model);
  void Setup();

  void AddChestByType(ChestType type, int amount) override;
  ICollectibleChestTypeModel* GetChestByType(ChestType type) const override;
  std::vector<ICollectibleChestTypeModel*> GetAllChestTypeModels() const override;
  std::vector<ICollectibleChestTypeModel*> GetAllChests() const override;
  ReadOnlyProperty<int> AmountOfChests() const override { return amountOfChests_; }
  ChestType GetBestChestType() const override;
  ReadOnlyProperty<ChestType> BestChestType() const override { return bestChestType_; }
  ReadOnlyProperty<int> BestChestTypeAmount() const override { return bestChestTypeAmount_; }

 private:
  int Total() const;
  void UpdateBestAmount();

  const ICollectibleTargetChestsData& targets_;
  IEventBus& bus_;
  IDisposer& disposer_;
  std::vector<std::unique_ptr<ICollectibleChestTypeModel>> models_;
  ReactiveProperty<int> amountOfChests_{0};
  ReactiveProperty<ChestType> bestChestType_{ChestType::Normal};
  ReactiveProperty<int> bestChestTypeAmount_{0};
};

// A shop tile that sells one chest type for ever.
class StaticChestTypeModelStrategy final : public IChestTypeModelStrategy {
 public:
  explicit StaticChestTypeModelStrategy(ICollectibleChestTypeModel& model)
      : model_(ReadOnlyProperty<ICollectibleChestTypeModel*>::Constant(&model)) {}

  ReadOnlyProperty<ICollectibleChestTypeModel*> ChestTypeModel() const override { return model_; }
  ReadOnlyProperty<bool> CanBeBought() const override { return ReadOnlyProperty<bool>::Constant(true); }
  void HandleBuy() override {}

 private:
  ReadOnlyProperty<ICollectibleChestTypeModel*> model_;
};

// The stored rotation of the day's target chest. Each setter writes the record first.
class TargetChestRotationPersistence {
 public:
  LW_INJECT(TargetChestRotationPersistence(IapSavegame& iaps));

  ReadOnlyProperty<DateTime> LastTimeTargetChestUpdatedLocal() const { return lastUpdatedLocal_; }
  // The latest of all updates: a clock set back leaves it ahead of the last one.
  DateTime LatestTimeTargetChestUpdatedLocal() const;
  ReadOnlyProperty<int> AmountBoughtSinceLastUpdate() const { return amountBought_; }
  ReadOnlyProperty<int> LatestTargetChestId() const { return latestId_; }
  void SetLastTimeTargetChestUpdatedLocal(DateTime local);
  void SetAmountBoughtSinceLastUpdate(int amount);
  void SetLatestTargetChestId(int id);

 private:
  TargetChestRotationSavegame& record_;
  ReactiveProperty<DateTime> lastUpdatedLocal_;
  ReactiveProperty<int> amountBought_;
  ReactiveProperty<int> latestId_;
};

// Draws the day's target chest rarity by the weekday's weights, and an area, all from the game's Random.
class RandomRarityRotationStrategy {
 public:
  LW_INJECT(RandomRarityRotationStrategy(const ICollectibleTargetChestsData& targets)) : targets_(targets) {}

  CollectibleRarity GetRarityInRotation(DateTime localTime) const;
  CollectibleType GetAreaInRotation(std::optional<CollectibleType> excluded) const;

 private:
  const ICollectibleTargetChestsData& targets_;
};

// The shop's daily target chest: a new one each local day (never the same twice in a row), sold once a day.
class TargetChestTypeModelStrategy final
    : public Implements<IChestTypeModelStrategy, ICheatTargetChestTypeModelStrategy> {
 public:
  // A stored chest that is no target chest is drawn anew, with a warning.
  LW_INJECT(TargetChestTypeModelStrategy(const RandomRarityRotationStrategy& rotation,
                                         TargetChestRotationPersistence& persistence,
                                         const ICollectibleChestsPool& pool,
                                         const ICollectibleTargetChestsData& targets, IDispatcher& dispatcher,
                                         ILogger& logger, IDisposer& disposer));

  ReadOnlyProperty<ICollectibleChestTypeModel*> ChestTypeModel() const override { return chestTypeModel_; }
  ReadOnlyProperty<bool> CanBeBought() const override { return canBeBought_; }
  void HandleBuy() override;
  void RollNewChest() override { UpdateRotation(); }

 private:
  bool IsOutOfDate();
  void UpdateRotation();
  void ScheduleNextChange();

  const RandomRarityRotationStrategy& rotation_;
  TargetChestRotationPersistence& persistence_;
  const ICollectibleChestsPool& pool_;
  const ICollectibleTargetChestsData& targets_;
  SerialDisposable midnight_;
  ReactiveProperty<ICollectibleChestTypeModel*> chestTypeModel_;
  ReactiveProperty<bool> canBeBought_{true};
};

// The shop's free-chest light; one per savegame.
class ChestNotificationModel final : public Implements<IChestNotificationModel> {
 public:
  ReadOnlyProperty<bool> ActiveNotification() const override { return active_; }
  void SetNotificationAvailable(ChestType chestType, DateTime nextVideoTime) override;
  void DismissNotification() override { active_.Set(false); }

 private:
  ReactiveProperty<bool> active_{false};
  std::map<ChestType, DateTime> notified_;
};

}  // namespace lw
