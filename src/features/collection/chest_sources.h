/*
 * Declares how chests reach the player: a model that grants them and counts rewarded videos, a
 * record of when a free chest was last watched for, and the shop tile with its free-video side. A
 * tile is made of two models: the package handles the purchase and forwards its video state,
 * countdown and watch request to an ad model, passing itself along. The factory makes tiles from
 * one bundle of services, for a fixed chest type or for the target chest. Collaborators are held
 * by reference throughout, so whatever is passed to a constructor and kept must outlive the
 * object.
 */
#pragma once

#include <memory>
#include <vector>

#include "domain/transaction_types.h"
#include "engine/container/inject.h"
#include "features/collection/collection_interfaces.h"
#include "savegame/model/collection_records.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

// These types appear below only as references, so a forward declaration is enough. Holding one by
// value, or calling it inline in this header, would need its full definition.
class IAdModel;
class IConsumableItemModelPool;
class IDispatcher;
class IEventBus;
class IPremiumCurrencyProvider;
class IRewardedVideoService;
class ISuperCashInteractionService;
class ITransactionHandlerService;
class TargetChestTypeModelStrategy;

// When the free chest was last watched for. Only Normal chests have a video offer. Bound at the savegame level.
class CollectibleRewardsPersistence final : public Implements<ICollectibleRewardsPersistence> {
 public:
  LW_INJECT(CollectibleRewardsPersistence(CollectibleRewardsSavegame& record));

  void UpdateFreeChestWatchedTimeStamp(ChestType chestType) override;
  DateTime LastVideoAdWatchedFor(ChestType chestType, TimeSpan coolDown) override;

 private:
  // A reference, so what is written through it changes the savegame's own record and not a copy.
  CollectibleRewardsSavegame& record_;
};

// The chests that the player is granted: the Starter Chest, chests for time away and for rewarded videos, and those
// of items. Rolled chests before the collection tutorial is complete are lost.
class CollectibleRewardsModel final : public Implements<ICollectibleRewardsModel> {
 public:
  CollectibleRewardsModel(const ICollectibleRewards& rewards, ICollectibleChestsPool& pool,
                          const ICollectibleChestsData& chests, CollectibleRewardsSavegame& record,
                          ICollectionTutorialModel& tutorial, IEventBus& bus, IDisposer& disposer);

  void Setup();

  void AddChests(int amount) override;
  // The amount comes first here, while CreateFixed and the ChestAdRewardModel constructor take the
  // chest type first.
  void AddChestByType(int amount, ChestType chestType) override;
  int ChestsOpened() const override;
  // Callers get the read-only type while the writable property stays private, so the count can be
  // changed only from inside this class.
  ReadOnlyProperty<int> VideosWatchedToday() const override { return videosWatchedToday_; }
  ReadOnlyProperty<int> AmountOfChestsReceived() const override { return amountOfChestsReceived_; }

 private:
  void CountVideoOfToday();
  ChestType RollChestType() const;

  const ICollectibleRewards& rewards_;
  ICollectibleChestsPool& pool_;
  const ICollectibleChestsData& chests_;
  CollectibleRewardsSavegame& record_;
  ICollectionTutorialModel& tutorial_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ReactiveProperty<int> videosWatchedToday_;
  ReactiveProperty<DateTime> lastVideoWatched_;
  ReactiveProperty<int> amountOfChestsReceived_;
};

// A shop tile's free chest for a rewarded video, on the cool-down of "AdChest". A video gives one chest, so a tile
// that sells several at once (the 10x pack) offers none: it is only sold, for super cash, whatever the video's state.
class ChestAdRewardModel final : public IChestAdRewardModel {
 public:
  // No field keeps `videos`, `dispatcher` or `chestsPerPurchase`, so whatever depends on them has
  // to be settled or wired up during construction.
  ChestAdRewardModel(ChestType chestType, int chestsPerPurchase, IRewardedVideoService& videos, IAdModel& ads,
                     const IChestData& chests, ICollectibleRewardsPersistence& persistence,
                     IChestNotificationModel& notification, ITransactionHandlerService& transactions,
                     IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer);

  ReadOnlyProperty<bool> IsVideoRewardAvailable() const override { return available_; }
  ReadOnlyProperty<RewardedVideoState> VideoState() const override { return videoState_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return countdown_.TimeLeftSeconds(); }
  // A package needs its ad model at construction, so the ad model exists first and cannot be given
  // its package then. The package comes with each call instead.
  void ShowRewardedVideo(IChestPackageModel& package) override;

 private:
  DateTime NextVideoTime();
  void AdjustTimer();
  void AwardFreeChest(IChestPackageModel& package, TransactionSource source);

  ChestType chestType_;
  // Neither this nor chestType_ has a default value, so the constructor must set both.
  bool offered_;
  IAdModel& ads_;
  const IChestData& chests_;
  ICollectibleRewardsPersistence& persistence_;
  IChestNotificationModel& notification_;
  ITransactionHandlerService& transactions_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ReadOnlyProperty<RewardedVideoState> videoState_;
  CountdownTimer countdown_;
  // Starts as false, so a tile shows no free video until the model has found one to be available.
  ReactiveProperty<bool> available_{false};
};

// One shop tile's purchase.
class ChestPackageModel final : public IChestPackageModel {
 public:
  ChestPackageModel(IChestTypeModelStrategy& strategy, IPremiumCurrencyProvider& superCash,
                    ICollectibleChestsPool& pool, const IChestData& chests, int amount, IChestAdRewardModel& ad,
                    IConsumableItemModelPool& items, ISuperCashInteractionService& interaction, IDisposer& disposer);

  ReadOnlyProperty<ICollectibleChestTypeModel*> ChestTypeModel() const override;
  ReadOnlyProperty<double> TotalCost() const override { return totalCost_; }
  int Amount() const override { return amount_; }
  ReadOnlyProperty<bool> CanBeBought() const override;
  // The three video properties are read from the ad model on each call and not stored here, so the
  // tile and its ad model cannot disagree.
  ReadOnlyProperty<bool> IsVideoRewardAvailable() const override { return ad_.IsVideoRewardAvailable(); }
  ReadOnlyProperty<RewardedVideoState> VideoState() const override { return ad_.VideoState(); }
  ReadOnlyProperty<std::int64_t> VideoRewardAvailableIn() const override { return ad_.RemainingSeconds(); }
  int Id() const override;
  IConsumable& Consumable() const override;
  bool Buy() override;
  void WatchAdForChestReward() override { ad_.ShowRewardedVideo(*this); }
  void DeliverChest() override;

 private:
  // The tile stores a strategy and no chest type, so code here should ask for the type when it
  // needs it.
  ChestType CurrentType() const;

  IChestTypeModelStrategy& strategy_;
  IPremiumCurrencyProvider& superCash_;
  ICollectibleChestsPool& pool_;
  const IChestData& chests_;
  int amount_;
  IChestAdRewardModel& ad_;
  IConsumableItemModelPool& items_;
  ISuperCashInteractionService& interaction_;
  ReactiveProperty<double> totalCost_{0};
};

// Makes the shop's tiles at the game level, with their free-video models.
class ChestPackageModelFactory final : public Implements<IChestPackageModelFactory> {
 public:
  // Reference members must all be bound when the struct is built and cannot be rebound later.
  // Brace initialisation without names follows this order, so moving a member affects such
  // callers.
  struct Services {
    IRewardedVideoService& Videos;
    IAdModel& Ads;
    const IChestData& Chests;
    ICollectibleRewardsPersistence& Persistence;
    IChestNotificationModel& Notification;
    ITransactionHandlerService& Transactions;
    IDispatcher& Dispatcher;
    IEventBus& Bus;
    IPremiumCurrencyProvider& SuperCash;
    IConsumableItemModelPool& Items;
    ISuperCashInteractionService& Interaction;
  };

  ChestPackageModelFactory(Services services, ICollectibleChestsPool& pool, TargetChestTypeModelStrategy& target,
                           IDisposer& disposer);

  IChestPackageModel& CreateFixed(ChestType chestType, int amount) override;
  IChestPackageModel& CreateTarget() override;

 private:
  // The package keeps its strategy by reference, so the strategy given here must live as long as
  // the tile.
  IChestPackageModel& Create(IChestTypeModelStrategy& strategy, int amount);

  // Held by value, but the members are references, so the copy still refers to the caller's
  // services.
  Services services_;
  ICollectibleChestsPool& pool_;
  TargetChestTypeModelStrategy& target_;
  IDisposer& disposer_;
};

}  // namespace lw
