/*
 * Brings chests to the player from time away, watched videos, the tutorial, items and shop tiles.
 * Rewards that name no type go through AddChests, which rolls one for each chest, and then into
 * the pool. A shop tile pairs a package model, which prices and sells its strategy's current
 * chest, with an ad model, which gives the same package for a video after a cool-down. Both ways
 * end in DeliverChest, so the strategy hears of a free chest just as it does of a bought one.
 */
#include "features/collection/chest_sources.h"

#include <algorithm>

#include "ads/rewarded_video.h"
#include "ads/video_events.h"
#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "features/collection/chest_models.h"
#include "features/collection/collection_analytics.h"
#include "features/collection/collection_events.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "mine/economy/economy_events.h"
#include "utility/timers/time_utility.h"

namespace lw {

namespace {

// Rolls are drawn in [0, RollCount).
constexpr int RollCount = 10000;

int DrawRoll() {
  return Random::Range(0, RollCount);
}

// The record has a single timestamp, the one for the normal chest, so another type is refused
// rather than sharing it.
void RequireNormal(ChestType chestType) {
  if (chestType != ChestType::Normal) throw ArgumentOutOfRangeError("This chest type is not yet supported");
}

}  // namespace

// ---- CollectibleRewardsPersistence ----

CollectibleRewardsPersistence::CollectibleRewardsPersistence(CollectibleRewardsSavegame& record) : record_(record) {}

void CollectibleRewardsPersistence::UpdateFreeChestWatchedTimeStamp(ChestType chestType) {
  RequireNormal(chestType);
  record_.LastVideoWatchedForNormalChestTimestamp.Time = Clock::UtcNow();
}

DateTime CollectibleRewardsPersistence::LastVideoAdWatchedFor(ChestType chestType, TimeSpan coolDown) {
  RequireNormal(chestType);
  // This is a reference into the record, so a correction made by the next call is saved as well.
  // Reading the time can therefore change the savegame.
  DateTime& watched = record_.LastVideoWatchedForNormalChestTimestamp.Time;
  TimeUtility::PullBackFromFuture(watched, coolDown);
  return watched;
}

// ---- CollectibleRewardsModel ----

CollectibleRewardsModel::CollectibleRewardsModel(const ICollectibleRewards& rewards, ICollectibleChestsPool& pool,
                                                 const ICollectibleChestsData& chests,
                                                 CollectibleRewardsSavegame& record, ICollectionTutorialModel& tutorial,
                                                 IEventBus& bus, IDisposer& disposer)
    : rewards_(rewards),
      pool_(pool),
      chests_(chests),
      record_(record),
      tutorial_(tutorial),
      bus_(bus),
      disposer_(disposer),
      videosWatchedToday_(record.VideosWatchedToday),
      lastVideoWatched_(record.LastVideoWatchedTimestamp.Time),
      amountOfChestsReceived_(record.ChestsReceived) {}

void CollectibleRewardsModel::Setup() {
  videosWatchedToday_.Subscribe(disposer_, [this](int count) { record_.VideosWatchedToday = count; });
  lastVideoWatched_.Subscribe(disposer_, [this](DateTime time) { record_.LastVideoWatchedTimestamp.Time = time; });
  // First limits this to one Starter Chest for each Setup, even if the condition turns true again
  // later.
  tutorial_.ReceiveFreeCollectionChests().IfTrue().First().Subscribe(
      disposer_, [this] { AddChestByType(1, ChestType::Tutorial); });
  bus_.OnEvent<OfflineTimerEvent>().Subscribe(disposer_, [this](const OfflineTimerEvent& away) {
    if (away.VideoWasStarted || !tutorial_.CollectionFeatureUnlocked().Value() || away.OfflineTimeInSeconds <= 0) {
      return;
    }
    // Time away gives the guaranteed chests and at most one extra: 2 guaranteed and a lucky roll
    // make 3. With neither, AddChests gets 0 and returns.
    const int guaranteed = rewards_.IdleChestsGuaranteed(away.OfflineTimeInSeconds);
    const bool extra = DrawRoll() <= rewards_.AdditionalIdleChestChance(away.OfflineTimeInSeconds);
    AddChests(guaranteed + (extra ? 1 : 0));
  });
  bus_.OnEvent<EndPlayingVideoEvent>().Subscribe(disposer_, [this](const EndPlayingVideoEvent& video) {
    if (video.Result != RewardedVideoResult::Finished || !tutorial_.CollectionFeatureUnlocked().Value()) return;
    // Counting comes before the roll, so the chance is looked up with this video included: the
    // first video of a day asks for the chance of 1.
    CountVideoOfToday();
    if (DrawRoll() < rewards_.VideoRewardChance(videosWatchedToday_.Value())) AddChests(1);
  });
  amountOfChestsReceived_.Subscribe(disposer_, [this](int received) { record_.ChestsReceived = received; });
  bus_.Publish(AmountOfTutorialChestsOpenedChangedEvent{ChestsOpened()});
  bus_.OnEvent<ChestOpenedEvent>().Subscribe(disposer_, [this](const ChestOpenedEvent& opened) {
    if (opened.Type == ChestType::Tutorial) bus_.Publish(AmountOfTutorialChestsOpenedChangedEvent{ChestsOpened()});
  });
}

// The first video of a new local day sets the count back before adding itself: 5 from yesterday
// becomes 1, while 5 from today becomes 6.
void CollectibleRewardsModel::CountVideoOfToday() {
  DateTime last = lastVideoWatched_.Value();
  if (TimeUtility::IsNewLocalDay(last)) videosWatchedToday_.Set(0);
  videosWatchedToday_.Set(videosWatchedToday_.Value() + 1);
  // A day kept ahead stays the day of the count, so a day back and forth does not start it again.
  lastVideoWatched_.Set(std::max(last, Clock::LocalNow()));
}

void CollectibleRewardsModel::AddChests(int amount) {
  // Until the collection tutorial is completed, rolled chests are dropped and not kept for later.
  // AddChestByType has no such condition, which lets the tutorial's own chest through.
  if (amount <= 0 || !tutorial_.CollectibleTutorialCompleted().Value()) return;
  // Listeners hear the whole amount before any chest is rolled or has reached its stack.
  bus_.Publish(ChestsReceived{amount});
  OrderedMap<ChestType, int> rolled;
  for (const ChestType type : AllChestTypes()) rolled[type] = 0;
  // Rolls are gathered by type first, so each type reaches the pool as one addition. Five chests
  // rolled as four of one type and one of another make two calls.
  for (int chest = 0; chest < amount; ++chest) ++rolled[RollChestType()];
  int added = 0;
  for (const auto& [type, count] : rolled) {
    if (count == 0) continue;
    pool_.AddChestByType(type, count);
    added += count;
  }
  // The received count rises once, after all stacks have theirs. If the pool throws for a type
  // without a stack, the count stays as it was.
  amountOfChestsReceived_.Set(amountOfChestsReceived_.Value() + added);
}

ChestType CollectibleRewardsModel::RollChestType() const {
  const int roll = DrawRoll();
  for (const ChestType type : AllChestTypes()) {
    const int id = static_cast<int>(type);
    // The tutorial chest is never rolled, and a type without a loot row is skipped before its
    // limits are asked for.
    if (type == ChestType::Tutorial || !chests_.HasLootRow(id)) continue;
    // The lower limit is exclusive and the upper one inclusive. A row from 0 to 7000 takes the
    // rolls 1 to 7000, and a next row starting at 7000 takes over from 7001. If rows overlap, the
    // first type in the list wins; a roll outside all of them gives a normal chest.
    if (chests_.MinRoll(id) < roll && roll <= chests_.MaxRoll(id)) return type;
  }
  return ChestType::Normal;
}

// Publishes no ChestsReceived event, unlike AddChests, but does raise the received count.
void CollectibleRewardsModel::AddChestByType(int amount, ChestType chestType) {
  pool_.AddChestByType(chestType, amount);
  amountOfChestsReceived_.Set(amountOfChestsReceived_.Value() + amount);
}

int CollectibleRewardsModel::ChestsOpened() const {
  // No separate count of openings is kept. The number is derived from two others: 10 received and
  // 3 still held give 7.
  return amountOfChestsReceived_.Value() - pool_.AmountOfChests().Value();
}

// ---- ChestAdRewardModel ----

ChestAdRewardModel::ChestAdRewardModel(ChestType chestType, int chestsPerPurchase, IRewardedVideoService& videos,
                                       IAdModel& ads, const IChestData& chests,
                                       ICollectibleRewardsPersistence& persistence,
                                       IChestNotificationModel& notification, ITransactionHandlerService& transactions,
                                       IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer)
    : chestType_(chestType),
      offered_(chestsPerPurchase == 1 && chests.IsAdAvailableFor(chestType)),
      ads_(ads),
      chests_(chests),
      persistence_(persistence),
      notification_(notification),
      transactions_(transactions),
      bus_(bus),
      disposer_(disposer),
      videoState_(videos.VideoState()),
      countdown_(disposer) {
  // The free chest needs all three at once: an offer on this tile, a loaded video and a finished
  // cool-down. A change of the video state or of the countdown evaluates it again.
  CombineLatest(videoState_, countdown_.TimeLeftSeconds(), [this](RewardedVideoState state, std::int64_t left) {
    return offered_ && state == RewardedVideoState::Ready && left < 1;
  }).Subscribe(disposer, [this](bool available) { available_.Set(available); });
  // A tile without an offer never asks the persistence for a time. This matters because
  // CollectibleRewardsPersistence throws for types other than Normal, so an ad switched on for
  // another type would fail right here.
  if (offered_) {
    AdjustTimer();
    dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { AdjustTimer(); });
  }
  // The video time passed along identifies this free chest. When the video state flickers within
  // the same period, the notification model sees the same time and does not light up again.
  available_.IfTrue().Subscribe(disposer,
                                [this] { notification_.SetNotificationAvailable(chestType_, NextVideoTime()); });
}

DateTime ChestAdRewardModel::NextVideoTime() {
  // A video watched at 12:00 with a cool-down of 3600 seconds makes 13:00 the next time.
  const TimeSpan coolDown = TimeSpan::FromSeconds(static_cast<double>(chests_.AdCooldownFor(chestType_)));
  return persistence_.LastVideoAdWatchedFor(chestType_, coolDown) + coolDown;
}

// A cool-down that has run out while the game was away stops at 0, so the free chest is offered again.
void ChestAdRewardModel::AdjustTimer() {
  // The rest is worked out from the clock each time, so time spent in a pause counts too: 50
  // minutes into a cool-down of an hour, 600 seconds are left.
  const std::int64_t left = (NextVideoTime() - Clock::UtcNow()).WholeSeconds();
  if (left > 0) {
    countdown_.Start(left);
  } else {
    countdown_.Stop();
  }
}

void ChestAdRewardModel::ShowRewardedVideo(IChestPackageModel& package) {
  if (!offered_) return;
  // The package is held by address until the video ends, so it must outlive the showing.
  IChestPackageModel* shown = &package;
  ads_.ShowVideo(RewardedVideoType::CommonChestReward, true).Then(disposer_, [this, shown](RewardedVideoResult result) {
    // A failed video gives the chest just like a finished one, and a reward without an ad is
    // booked under its own source. Skipping gives nothing and leaves the cool-down untouched, so
    // the offer stays.
    switch (result) {
      case RewardedVideoResult::Finished:
      case RewardedVideoResult::Failed: AwardFreeChest(*shown, TransactionSource::WatchAd); break;
      case RewardedVideoResult::NoAdsRewarded: AwardFreeChest(*shown, TransactionSource::NoAdReward); break;
      case RewardedVideoResult::Skipped:
      case RewardedVideoResult::None: break;
    }
  });
}

void ChestAdRewardModel::AwardFreeChest(IChestPackageModel& package, TransactionSource source) {
  const ChestType type = package.ChestTypeModel().Value()->Type();
  // The timestamp has to be written before AdjustTimer, which reads it back. The other way round,
  // the countdown would follow the previous video and the chest would stay free.
  persistence_.UpdateFreeChestWatchedTimeStamp(chestType_);
  notification_.DismissNotification();
  AdjustTimer();
  package.DeliverChest();
  // Sent after the delivery, so listeners already find the chest in the pool.
  bus_.Publish(ChestAdConfirmedVideoEvent{&package});
  transactions_.OnTransactionBatch(source, {}, {ChestTransactionData(package.Id(), type)},
                                   AnalyticsContextGenerator::AdWatched(ToRewardedVideoType(chestType_)));
}

// ---- ChestPackageModel ----

ChestPackageModel::ChestPackageModel(IChestTypeModelStrategy& strategy, IPremiumCurrencyProvider& superCash,
                                     ICollectibleChestsPool& pool, const IChestData& chests, int amount,
                                     IChestAdRewardModel& ad, IConsumableItemModelPool& items,
                                     ISuperCashInteractionService& interaction, IDisposer& disposer)
    : strategy_(strategy),
      superCash_(superCash),
      pool_(pool),
      chests_(chests),
      amount_(amount),
      ad_(ad),
      items_(items),
      interaction_(interaction) {
  strategy_.ChestTypeModel().Subscribe(disposer, [this](ICollectibleChestTypeModel* model) {
    // The price covers the whole package: a chest at 50 in a package of 3 costs 150. It follows
    // the strategy when the day's chest changes, and a null model leaves the last price in place.
    if (model != nullptr) totalCost_.Set(chests_.GetSuperCashCost(model->Type()) * amount_);
  });
}

ReadOnlyProperty<ICollectibleChestTypeModel*> ChestPackageModel::ChestTypeModel() const {
  return strategy_.ChestTypeModel();
}

ReadOnlyProperty<bool> ChestPackageModel::CanBeBought() const {
  return strategy_.CanBeBought();
}

ChestType ChestPackageModel::CurrentType() const {
  const ICollectibleChestTypeModel* model = strategy_.ChestTypeModel().Value();
  // A strategy's model is null when the pool has no stack for its chest, so this check guards the
  // steps below that need a type.
  if (model == nullptr) throw InvalidOperationError("The chest tile has no chest");
  return model->Type();
}

// The item of the tile's chest type, or else the one that stands for any chest.
IConsumable& ChestPackageModel::Consumable() const {
  const int type = static_cast<int>(CurrentType());
  IConsumable* any = nullptr;
  for (IConsumable* item : items_.GetAllConsumables()) {
    if (item->Type() != ConsumableType::Chest) continue;
    const auto* chest = dynamic_cast<const IChestConsumable*>(item);
    if (chest == nullptr) continue;
    // An exact match wins at once, even if an item of any chest came earlier in the list.
    if (chest->ChestType() == type) return *item;
    // Only the first item of any chest is kept as the fallback, so the result depends on the
    // list's order.
    if (chest->ChestType() == -1 && any == nullptr) any = item;
  }
  if (any == nullptr) throw InvalidOperationError("No chest item stands for the chest " + EnumName(CurrentType()));
  return *any;
}

int ChestPackageModel::Id() const {
  return Consumable().Id();
}

bool ChestPackageModel::Buy() {
  const double cost = totalCost_.Value();
  // Building the reason looks up the chest item, which throws if there is none. That happens
  // before the spending, so no currency is lost.
  const SpendReason reason{.Source = TransactionSource::BuyChest,
                           .Received = {ChestTransactionData(Id(), CurrentType())}};
  // Without enough super cash nothing else runs: no chest is delivered and the strategy is not
  // told of a sale.
  if (!superCash_.SuperCash().TrySpend(cost, reason)) return false;
  interaction_.SuperCashSpent(cost);
  DeliverChest();
  return true;
}

void ChestPackageModel::DeliverChest() {
  // For the daily target chest this uses up the day's sale, also when the chest came from a video.
  // A fixed tile's strategy ignores it.
  strategy_.HandleBuy();
  pool_.AddChestByType(CurrentType(), amount_);
}

// ---- ChestPackageModelFactory ----

ChestPackageModelFactory::ChestPackageModelFactory(Services services, ICollectibleChestsPool& pool,
                                                   TargetChestTypeModelStrategy& target, IDisposer& disposer)
    : services_(services), pool_(pool), target_(target), disposer_(disposer) {}

IChestPackageModel& ChestPackageModelFactory::CreateFixed(ChestType chestType, int amount) {
  ICollectibleChestTypeModel* model = pool_.GetChestByType(chestType);
  // Fails when the tile is created, as the strategy below takes a reference and cannot stand for a
  // missing stack.
  if (model == nullptr) throw KeyNotFoundError("No chest stack of the type " + EnumName(chestType));
  return Create(Make<StaticChestTypeModelStrategy>(disposer_, *model), amount);
}

IChestPackageModel& ChestPackageModelFactory::CreateTarget() {
  // Target tiles share the one daily strategy, so a purchase on one closes the sale on all of
  // them.
  return Create(target_, 1);
}

IChestPackageModel& ChestPackageModelFactory::Create(IChestTypeModelStrategy& strategy, int amount) {
  // The strategy must already have a chest, since its model is used without a null check. The ad
  // keeps the type read here, while the package goes on following the strategy.
  const ChestType type = strategy.ChestTypeModel().Value()->Type();
  // The ad model comes first because the package takes a reference to it. It gets the amount as
  // well, since only packages of a single chest can be offered for a video.
  IChestAdRewardModel& ad = Make<ChestAdRewardModel>(
      disposer_, type, amount, services_.Videos, services_.Ads, services_.Chests, services_.Persistence,
      services_.Notification, services_.Transactions, services_.Dispatcher, services_.Bus, disposer_);
  return Make<ChestPackageModel>(disposer_, strategy, services_.SuperCash, pool_, services_.Chests, amount, ad,
                                 services_.Items, services_.Interaction, disposer_);
}

}  // namespace lw
