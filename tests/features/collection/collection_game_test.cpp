#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "ads/rewarded_video.h"
#include "ads/video_events.h"
#include "analytics/purchase_interaction.h"
#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "features/collection/chest_models.h"
#include "features/collection/chest_sources.h"
#include "features/collection/collection_interfaces.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/economy_events.h"
#include "mine/production/tier/tier_model.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

// The shop's chest items: one for Normal chests, one that stands for any other.
struct ChestItem final : IConsumable, IChestConsumable, IConsumableKindTexts {
  ChestItem(int id, int chestType) : id_(id), chestType_(chestType) {}
  ConsumableType Type() const override { return ConsumableType::Chest; }
  ReactiveProperty<int> StoredAmount() const override { return stored_; }
  int Id() const override { return id_; }
  void Activate(ConsumableContext) override {}
  void Receive(ConsumableContext) override {}
  bool IsDaily() const override { return false; }
  std::string Name() const override { return "Chest"; }
  std::string Description() const override { return "Chest"; }
  int ChestType() const override { return chestType_; }
  int ChestAmount() const override { return 1; }
  const IConsumableKindTexts* KindTexts() const override { return this; }
  std::string SimpleDescription() const override { return "1 Chest"; }
  std::string PreviewDescription(int) const override { return "1x"; }
  std::string SeasonRewardDescription(int) const override { return "x1"; }
  std::string RewardPopupDescription(double) const override { return "1x Chest"; }
  std::string InlineSprite() const override { return {}; }
  double Amount() const override { return 1; }
  int id_;
  int chestType_;
  ReactiveProperty<int> stored_;
};

struct ChestItems final : IConsumableItemModelPool {
  const std::vector<IConsumableItem*>& ConsumableItems() const override { return none_; }
  bool ConsumableExists(int) const override { return false; }
  IConsumableItem* GetConsumableItem(int) const override { return nullptr; }
  std::vector<IConsumable*> GetAllConsumables() const override { return {&any_, &normal_}; }
  std::vector<ConsumablePackage> GetConsumablePackages(const OrderedMap<int, int>&) const override { return {}; }
  std::vector<IConsumableItem*> none_;
  mutable ChestItem any_{8100, -1};
  mutable ChestItem normal_{8001, 1};
};

class CollectionGame : public GameTest {
 protected:
  void TearDown() override {
    tiles_.Dispose();
    GameTest::TearDown();
  }
  // A shop tile over the game's services, with the chest items above.
  IChestPackageModel& Tile(IChestTypeModelStrategy& strategy, int amount) {
    auto& ad = Make<ChestAdRewardModel>(tiles_, strategy.ChestTypeModel().Value()->Type(), amount,
                                        Resolve<IRewardedVideoService>(), Resolve<IAdModel>(), Resolve<IChestData>(),
                                        Resolve<ICollectibleRewardsPersistence>(), Resolve<IChestNotificationModel>(),
                                        Resolve<ITransactionHandlerService>(), Resolve<IDispatcher>(),
                                        Resolve<IEventBus>(), tiles_);
    return Make<ChestPackageModel>(tiles_, strategy, Resolve<IPremiumCurrencyProvider>(), Chests(),
                                   Resolve<IChestData>(), amount, ad, items_, Resolve<ISuperCashInteractionService>(),
                                   tiles_);
  }
  IChestPackageModel& Tile(ChestType type, int amount) {
    return Tile(Make<StaticChestTypeModelStrategy>(tiles_, *Chests().GetChestByType(type)), amount);
  }

  ICollectiblePool& Cards() { return Resolve<ICollectiblePool>(); }
  ChestItems items_;
  CompositeDisposable tiles_;
  ICollectibleChestsPool& Chests() { return Resolve<ICollectibleChestsPool>(); }
  int Held(ChestType type) { return Chests().GetChestByType(type)->ChestsAmount().Value(); }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  double ShaftFactor() { return Resolve<IBonusTree>().CompleteFactor(BonusNodeType::AllCorridors, 1); }
};

// A new player's areas start with their default cards active at level 1, and the shafts produce by that card's factor.
TEST_F(CollectionGame, ANewGameStartsWithTheDefaultCardsActingOnProduction) {
  Play("ready");
  const std::vector<ICollectible*> active = Cards().GetActiveCollectibles();
  ASSERT_EQ(active.size(), 3u);
  for (const ICollectible* card : active) {
    EXPECT_EQ(card->Level().Value(), 1);
    EXPECT_EQ(card->Rarity(), CollectibleRarity::Common);
    EXPECT_EQ(card->Variant(), 1);
  }
  // A Common card at level 1 leaves production as it is; at level 2 the shafts produce by its factor.
  ICollectible& shaftCard = Cards().GetActiveCollectible(CollectibleType::Corridor);
  const double atStart = ShaftFactor();
  EXPECT_DOUBLE_EQ(shaftCard.ProductionFactor().Value(), 1);
  shaftCard.AddParts(shaftCard.RequiredPartsForNextLevelUp().Value());
  EXPECT_EQ(shaftCard.Level().Value(), 2);
  EXPECT_DOUBLE_EQ(ShaftFactor() / atStart, 1.1);
  shaftCard.SetInactive();
  EXPECT_DOUBLE_EQ(ShaftFactor(), atStart);
  shaftCard.SetActive();
  EXPECT_DOUBLE_EQ(ShaftFactor() / atStart, 1.1);
  EXPECT_EQ(Chests().GetAllChestTypeModels().size(), AllChestTypes().size());
  EXPECT_FALSE(Resolve<ICollectionTutorialModel>().CollectionFeatureUnlocked().Value());
}

// Two active shaft cards, none in the elevator, card 9999, chest type 77, a negative count and target chest 77: the
// game plays with one active card per area and the stored records repaired.
TEST_F(CollectionGame, DamagedRecordsAreRepairedAtLoad) {
  UseSavegame("collection_bad_records.json");
  Play("ready");
  for (const CollectibleType area : AllCollectibleTypes) {
    int active = 0;
    for (const ICollectible* card : Cards().GetCollectiblesOfType(area)) {
      active += card->State().Value() == CollectibleState::Active;
    }
    EXPECT_EQ(active, 1) << EnumName(area);
  }
  EXPECT_EQ(Cards().GetActiveCollectible(CollectibleType::Corridor).Id(), 101);
  EXPECT_EQ(Cards().GetActiveCollectible(CollectibleType::Elevator).Id(), 301);
  EXPECT_EQ(Cards().GetAllCollectibles().size(), 24u);
  EXPECT_EQ(Held(ChestType::Rare), 0);
  EXPECT_EQ(Held(ChestType::Normal), 2);
  Play("state /Data/Iaps/TargetChestRotationSavegame/LatestTargetChestId >= 1010");
  const ICollectibleChestTypeModel* target = Resolve<IChestTypeModelStrategy>().ChestTypeModel().Value();
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(Resolve<ICollectibleTargetChestsData>().ContainsInfoAbout(target->Type()));
}

// Shaft 12 hands out the Starter Chest once; opening it unlocks the tutorial card, and activating that card ends the
// tutorial. Rolled chests before that are lost; what was granted stays through a restart.
TEST_F(CollectionGame, TheStarterChestComesWithShaftTwelveAndItsCardCompletesTheTutorial) {
  UseSavegame("collection_eleven_shafts.json");
  Play("ready");
  auto& tutorial = Resolve<ICollectionTutorialModel>();
  EXPECT_FALSE(tutorial.CollectionFeatureUnlocked().Value());
  EXPECT_EQ(Held(ChestType::Tutorial), 0);
  EXPECT_TRUE(Resolve<TierModel>().IsNextUnlockPossible());
  Resolve<TierModel>().UnlockNextCorridorCommand().Execute();
  Play("wait 1");
  EXPECT_TRUE(tutorial.CollectionFeatureUnlocked().Value());
  EXPECT_EQ(Held(ChestType::Tutorial), 1);
  EXPECT_TRUE(Resolve<ICollectionModel>().ShouldShowCollectionBuildingArrow().Value());
  Resolve<ICollectibleRewardsModel>().AddChests(3);
  EXPECT_EQ(Chests().AmountOfChests().Value(), 1);

  const std::vector<CollectibleGain> gains = Chests().GetChestByType(ChestType::Tutorial)->Open();
  Cards().AddParts(gains);
  ICollectible* card = Cards().GetCollectibleByIdentifier(gains.at(0).Identifier);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(tutorial.IsCollectionTutorialCard(*card));
  EXPECT_EQ(card->State().Value(), CollectibleState::Unlocked);
  EXPECT_TRUE(Resolve<ICollectionModel>().CollectibleNeedsSelection().Value());
  Cards().DeSelectOther(*card);
  card->SetActive();
  EXPECT_TRUE(tutorial.CollectibleTutorialCompleted().Value());
  EXPECT_FALSE(Resolve<ICollectionModel>().ShouldShowCollectionBuildingArrow().Value());

  const int cardId = card->Id();
  Restart();
  Play("ready");
  EXPECT_EQ(Held(ChestType::Tutorial), 0);
  EXPECT_EQ(Cards().GetActiveCollectible(CollectibleType::Corridor).Id(), cardId);
  EXPECT_TRUE(Resolve<ICollectionTutorialModel>().CollectibleTutorialCompleted().Value());
}

TEST_F(CollectionGame, AFreeVideoGivesAChestAndStartsTheCoolDownWhichAResumeAfterItEnds) {
  UseSavegame("collection_bad_records.json");
  Play("ready");
  IChestPackageModel& tile = Tile(ChestType::Normal, 1);
  Play("wait 1");
  ASSERT_TRUE(tile.IsVideoRewardAvailable().Value());
  tile.WatchAdForChestReward();
  Play("wait 40");
  // The video's chest, and an idle one that falls meanwhile as a Common Chest.
  EXPECT_EQ(Held(ChestType::Normal), 4);
  EXPECT_FALSE(tile.IsVideoRewardAvailable().Value());
  EXPECT_GT(tile.VideoRewardAvailableIn().Value(), 14000);
  // Away for longer than the cool-down: the countdown stops at 0 and the free chest is offered again.
  Play("away 15000\nwait 1");
  EXPECT_EQ(tile.VideoRewardAvailableIn().Value(), 0);
  EXPECT_TRUE(tile.IsVideoRewardAvailable().Value());
}

// A video gives one free chest: the shop's single Common Chest offers it, while the pack of ten Common Chests is sold
// for super cash all along, and a video asked of it gives nothing and leaves the cool-down alone.
TEST_F(CollectionGame, OnlyTheSingleChestIsFreeForAVideoThePackIsSold) {
  UseSavegame("collection_bad_records.json");
  Play("ready");
  auto& factory = Resolve<IChestPackageModelFactory>();
  IChestPackageModel& single = factory.CreateFixed(ChestType::Normal, 1);
  IChestPackageModel& pack = factory.CreateFixed(ChestType::Normal, 10);
  Play("wait 1");
  ASSERT_TRUE(single.IsVideoRewardAvailable().Value());
  EXPECT_FALSE(pack.IsVideoRewardAvailable().Value());
  pack.WatchAdForChestReward();
  Play("wait 40");
  EXPECT_EQ(Held(ChestType::Normal), 2);
  EXPECT_TRUE(single.IsVideoRewardAvailable().Value());
  EXPECT_EQ(pack.VideoRewardAvailableIn().Value(), 0);

  Resolve<IPremiumCurrencyUpdater>().AddSuperCash(600);
  EXPECT_TRUE(pack.Buy());
  EXPECT_DOUBLE_EQ(SuperCash(), 10);
  EXPECT_EQ(Held(ChestType::Normal), 12);

  single.WatchAdForChestReward();
  Play("wait 40");
  // The video's chest, and an idle one that falls meanwhile as a Common Chest.
  EXPECT_EQ(Held(ChestType::Normal), 14);
  EXPECT_FALSE(single.IsVideoRewardAvailable().Value());
  EXPECT_GT(single.VideoRewardAvailableIn().Value(), 14000);
  EXPECT_FALSE(pack.IsVideoRewardAvailable().Value());
  EXPECT_EQ(pack.VideoRewardAvailableIn().Value(), 0);
}

TEST_F(CollectionGame, APackageChargesItsPriceOnceOrNothingWhenShort) {
  UseSavegame("collection_bad_records.json");
  Play("ready");
  IChestPackageModel& tile = Tile(ChestType::Normal, 3);
  EXPECT_DOUBLE_EQ(tile.TotalCost().Value(), 180);
  EXPECT_DOUBLE_EQ(SuperCash(), 10);
  EXPECT_FALSE(tile.Buy());
  EXPECT_DOUBLE_EQ(SuperCash(), 10);
  EXPECT_EQ(Held(ChestType::Normal), 2);
  Resolve<IPremiumCurrencyUpdater>().AddSuperCash(200);
  EXPECT_TRUE(tile.Buy());
  EXPECT_DOUBLE_EQ(SuperCash(), 30);
  EXPECT_EQ(Held(ChestType::Normal), 5);
  // The day's target chest sells once.
  IChestPackageModel& target = Tile(Resolve<TargetChestTypeModelStrategy>(), 1);
  EXPECT_TRUE(target.CanBeBought().Value());
  target.DeliverChest();
  EXPECT_FALSE(target.CanBeBought().Value());
  EXPECT_EQ(target.Id(), 8100);
  EXPECT_EQ(tile.Id(), 8001);
  tiles_.Dispose();
  Restart();
  Play("ready");
  EXPECT_EQ(Held(ChestType::Normal), 5);
  EXPECT_DOUBLE_EQ(SuperCash(), 30);
}

// The bubble shows a held target chest before regular ones, then the best regular one, and Normal when nothing is held.
TEST_F(CollectionGame, TheBestChestPrefersTargetChestsThenTheLatestRegularOne) {
  Play("ready");
  EXPECT_EQ(Chests().BestChestType().Value(), ChestType::Normal);
  EXPECT_EQ(Chests().BestChestTypeAmount().Value(), 0);
  Chests().AddChestByType(ChestType::Normal, 2);
  Chests().AddChestByType(ChestType::Epic, 1);
  EXPECT_EQ(Chests().BestChestType().Value(), ChestType::Epic);
  Chests().AddChestByType(ChestType::CorridorRareTargetChest, 1);
  EXPECT_EQ(Chests().BestChestType().Value(), ChestType::CorridorRareTargetChest);
  EXPECT_EQ(Chests().BestChestTypeAmount().Value(), 1);
  EXPECT_EQ(Chests().AmountOfChests().Value(), 4);
  EXPECT_THROW(Chests().GetChestByType(ChestType::Rare)->Open(), ArgumentError);
}

// A new target chest each local day, never the same twice in a row, sold once a day.
TEST_F(CollectionGame, TheDailyTargetChestRotatesAtMidnightAndSellsOnceADay) {
  Play("ready");
  auto& target = Resolve<TargetChestTypeModelStrategy>();
  ChestType previous = target.ChestTypeModel().Value()->Type();
  for (int roll = 0; roll < 30; ++roll) {
    target.RollNewChest();
    const ChestType next = target.ChestTypeModel().Value()->Type();
    EXPECT_NE(next, previous);
    EXPECT_TRUE(Resolve<ICollectibleTargetChestsData>().ContainsInfoAbout(next));
    previous = next;
  }
  target.HandleBuy();
  EXPECT_FALSE(target.CanBeBought().Value());
  Play("wait 1");
  EXPECT_FALSE(target.CanBeBought().Value());
  // 10:00 plus 15 hours is the next local day.
  Play("away 54000\nwait 1");
  EXPECT_TRUE(target.CanBeBought().Value());
  EXPECT_NE(target.ChestTypeModel().Value()->Type(), previous);
}

// Every finished video counts towards the day's video chests, and the first of a new local day is video 1 again.
TEST_F(CollectionGame, TheDaysVideosCountFromOneEachLocalDay) {
  UseSavegame("collection_bad_records.json");
  Play("ready");
  const ReadOnlyProperty<int> videos = Resolve<ICollectibleRewardsModel>().VideosWatchedToday();
  for (int video = 0; video < 3; ++video) {
    GlobalBus().Publish(EndPlayingVideoEvent{RewardedVideoResult::Finished, RewardedVideoType::AdBoost});
  }
  GlobalBus().Publish(EndPlayingVideoEvent{RewardedVideoResult::Skipped, RewardedVideoType::AdBoost});
  EXPECT_EQ(videos.Value(), 3);
  Play("away 86400\nwait 1");
  GlobalBus().Publish(EndPlayingVideoEvent{RewardedVideoResult::Finished, RewardedVideoType::CommonChestReward});
  EXPECT_EQ(Resolve<ICollectibleRewardsModel>().VideosWatchedToday().Value(), 1);
  Play("state /Data/CollectibleRewardsSavegame/VideosWatchedToday == 1");
}

// Time away brings idle chests once the tutorial is done: two hours find the row of one hour.
TEST_F(CollectionGame, TimeAwayBringsIdleChests) {
  UseSavegame("collection_bad_records.json");
  Play("ready");
  const int before = Chests().AmountOfChests().Value();
  Play("away 7200\nwait 2");
  const int after = Chests().AmountOfChests().Value();
  EXPECT_GE(after - before, 1);
  EXPECT_LE(after - before, 2);
}

constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;
constexpr double TenYears = 3652 * Day;

// A move of the clock while the game is paused, or closed, and whether it brings idle chests: only a move beyond the
// furthest point that the clock has reached is time away that has not been paid.
struct ClockMove {
  double Seconds = 0;
  bool Pays = false;
  bool WhileClosed = false;
};

struct ClockTrip {
  const char* Name;
  std::vector<ClockMove> Moves;
  // What the absences while paused paid in all.
  double SecondsPaid;
};

void PrintTo(const ClockTrip& trip, std::ostream* out) {
  *out << trip.Name;
}

class CollectionClock : public CollectionGame, public testing::WithParamInterface<ClockTrip> {};

// A greedy player takes the free chest and the day's target chest whenever they are offered, before the trip and after
// each move. Idle chests come once for each span of time away; the target chest sells once a local day; the free
// chest's cool-down never shows more than twice its period, which it shows only while the clock is less than a period
// behind the video.
TEST_P(CollectionClock, EachMomentPaysOnceAndNoWaitLastsLong) {
  UseSavegame("collection_bad_records.json");
  Play("ready");
  std::optional<Recorder<OfflineTimerEvent>> away(GlobalBus().OnEvent<OfflineTimerEvent>());
  std::vector<DateTime> targetDays;
  double paid = 0;
  const auto takeWhatIsOffered = [&] {
    IChestPackageModel& free = Resolve<IChestPackageModelFactory>().CreateFixed(ChestType::Normal, 1);
    auto& target = Resolve<TargetChestTypeModelStrategy>();
    Play("wait 1");
    EXPECT_LE(free.VideoRewardAvailableIn().Value(), 2 * Resolve<IChestData>().AdCooldownFor(ChestType::Normal));
    if (free.IsVideoRewardAvailable().Value()) {
      free.WatchAdForChestReward();
      Play("wait 40");
      EXPECT_FALSE(free.IsVideoRewardAvailable().Value());
    }
    if (target.CanBeBought().Value()) {
      target.HandleBuy();
      targetDays.push_back(Clock::LocalNow().Date());
    }
  };
  takeWhatIsOffered();
  for (const ClockMove& move : GetParam().Moves) {
    SCOPED_TRACE(move.Seconds);
    const int chests = Chests().AmountOfChests().Value();
    if (move.WhileClosed) {
      away.reset();
      Restart(move.Seconds);
      Play("ready");
    } else {
      Play("away " + std::to_string(move.Seconds) + "\nwait 1");
      for (const OfflineTimerEvent& event : away->Take()) paid += static_cast<double>(event.OfflineTimeInSeconds);
    }
    if (move.Pays) {
      EXPECT_GT(Chests().AmountOfChests().Value(), chests);
    } else {
      EXPECT_EQ(Chests().AmountOfChests().Value(), chests) << "idle chests for time already paid";
    }
    takeWhatIsOffered();
  }
  EXPECT_NEAR(paid, GetParam().SecondsPaid, 120);
  std::ranges::sort(targetDays);
  EXPECT_EQ(std::ranges::adjacent_find(targetDays), targetDays.end()) << "a local day sold the target chest twice";
}

INSTANTIATE_TEST_SUITE_P(
    Trips, CollectionClock,
    testing::Values(
        ClockTrip{"FourHoursBackAndForth", {{-4 * Hour}, {4 * Hour}, {-4 * Hour}, {4 * Hour}}, 0},
        ClockTrip{"From2026To2036AndBackTwice", {{TenYears, true}, {-TenYears}, {TenYears}, {-TenYears}}, TenYears},
        ClockTrip{"ADayBackAndForth", {{-Day}, {Day}, {2 * Hour, true}}, 2 * Hour},
        ClockTrip{"TenYearsAheadThenBackWhileClosed",
                  {{TenYears, true, true}, {-TenYears, false, true}, {Day, false, true}},
                  0}),
    [](const testing::TestParamInfo<ClockTrip>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace lw
