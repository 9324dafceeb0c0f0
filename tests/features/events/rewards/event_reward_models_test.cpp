/*
 * Drives the event reward container with small tables of four tiers, a hand-built mine and a fake
 * event, inside a running game that supplies the items and the super cash. The tests shape the
 * mine and the event's record, build a container on them, then change levels through bus events or
 * claim, and compare published events, the tier log, reports and balances. The record outlasts a
 * container, so a second container on it plays the part of a restart. What holds before the
 * container is built counts as met at the start, so the order of Level() and Container() decides
 * whether a tier is announced.
 */
#include "features/events/rewards/event_reward_models.h"

#include <map>
#include <string>

#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/tables/table.h"
#include "features/events/rewards/event_reward_tables.h"
#include "framework/events/event_bus.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "map/model/mine_switch.h"
#include "mine/production/corridor/corridor_events.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame_interfaces.h"
#include "support/event_fakes.h"
#include "support/game_test.h"
#include "support/log_lines.h"
#include "support/transaction_log.h"

namespace lw {
namespace {

// Tier 0: shaft 1 at level 10 and 12 levels in all; 1: shaft 2 at "level 0"; 2: 270 levels in all; 3: maxed out,
// with the Elite badge. Rotation 1 pays super cash 50 twice and three boosts at tier 0, a boost at tier 1.
const std::map<std::string, std::string> ModelTables = {
    {"EventRewardTiers",
     "RewardTier,MineShaftRequired,TotalLevelRequired,MineLevelRequired,ItemsAmount\n"
     "0,1,12,10,2\n1,2,0,0,1\n2,1,270,1,0\n3,1,28800,1,0\n"},
    {"EventRewards",
     "RewardId,RotationId,RewardTier,ItemId,Amount,Type\n"
     "1,1,0,3100,2,superCash\n2,1,0,1,3,boost\n3,1,1,5,1,boost\n4,2,0,105,1,instantCash\n"},
    {"EventRewardsBadges", "EventMineId,Participation,Bronze,Silver,Gold,Elite\n2,0,1,2,2,3\n"},
};

// Keeps a report as a pair of mine and tier, with -1 for a report that names no tier; the middle
// argument is dropped.
struct TierLog final : IMineTierReachedService {
  void MineTierReached(int mineId, std::optional<std::int64_t>, std::optional<int> tier) override {
    reached.push_back({mineId, tier.value_or(-1)});
  }
  std::vector<std::pair<int, int>> reached;
};

// Answers SaveNow() with a flag, so that a test can make a claim's save fail.
struct SwitchedSaving final : ISavegameSaving {
  bool SaveNow() override { return works; }
  bool works = true;
};

class EventRewards : public GameTest {
 protected:
  // The game has to be ready first, because Services() and the balances resolve from it. The bus
  // listeners are added before a container exists, so a tier announced while one is being built
  // would be seen too.
  EventRewards() {
    Play("ready");
    // The loader hands out the tables above by name; at() throws for a name they lack.
    tables_.emplace(proxy_, log_, disposer_, [](std::string_view name) {
      return Table(std::string(name) + ".csv", ModelTables.at(std::string(name)));
    });
    // Comes back as the mine in the tier log, as in {1000, 1}.
    mine_->MineNumber = 1000;
    mine_->Tier.Corridors.push_back(std::make_shared<CorridorSavegame>(1));
    // Without this flag no tier unlocks, whatever the mine's levels.
    event_.Record.EventMineEntered = true;
    GlobalBus().OnEvent<EventRewardUnlockedEvent>().Subscribe(
        disposer_, [this](const EventRewardUnlockedEvent& event) { announced_.push_back(event.Tier); });
    GlobalBus().OnEvent<RewardsAutoCollectedEvent>().Subscribe(
        disposer_, [this](const RewardsAutoCollectedEvent& event) { autoCollected_.push_back(event); });
    GlobalBus().OnEvent<EventRewardsCollectedEvent>().Subscribe(
        disposer_, [this](const EventRewardsCollectedEvent& event) { collectedEvents_.push_back(event); });
  }

  Lazy<IConsumableItemModelPool> Items() {
    return Lazy<IConsumableItemModelPool>(
        [this]() -> IConsumableItemModelPool& { return Resolve<IConsumableItemModelPool>(); });
  }
  EventRewardServices Services() {
    return {.Items = Items(),
            .Tiers = tiers_,
            .Reports = reports_,
            .Lines = Resolve<ItemTransactionLines>(),
            .Saving = saving_};
  }
  // Sets the tables to the event's rotation before the models are made, as tiers give the items of
  // the rotation set last. The collected state that the container passes to its callback lands in
  // stored_. Containers of one test share disposer_, which is disposed in TearDown.
  EventRewardModelContainer& Container(bool withMine = true) {
    tables_->UpdateBalancing(event_.RotationId());
    return Make<EventRewardModelContainer>(
        disposer_, event_, *tables_, withMine ? mine_ : nullptr, [this](bool collected) { stored_ = collected; },
        Services());
  }
  // Writes the level into the savegame before publishing, since the container judges the mine's
  // state when an event arrives. Shafts count from 1 and the list from 0, so the shaft must have
  // been pushed already: Level(2, 5) writes Corridors[1].
  void Level(int shaft, int level) {
    mine_->Tier.Corridors[shaft - 1]->Level = level;
    GlobalBus().Publish(CorridorLevelChangedEvent{.Tier = shaft, .NewLevel = level});
  }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  int Stored(int item) {
    return Resolve<IConsumableItemModelPool>().GetConsumableItem(item)->Consumable().StoredAmount().Value();
  }

  // Ends the listeners, which hold this fixture, while the game still stands; the members
  // themselves are destroyed only after TearDown.
  void TearDown() override {
    disposer_.Dispose();
    GameTest::TearDown();
  }

  FakeEventProxy proxy_;
  LogLines log_;
  FakeEvent event_;
  std::shared_ptr<MineSavegame> mine_ = std::make_shared<MineSavegame>();
  TierLog tiers_;
  TransactionLog reports_;
  SwitchedSaving saving_;
  CompositeDisposable disposer_;
  std::optional<EventRewardsImporter> tables_;
  // Empty until a container has called back, so a false in it proves that the call was made.
  std::optional<bool> stored_;
  std::vector<int> announced_;
  std::vector<RewardsAutoCollectedEvent> autoCollected_;
  std::vector<EventRewardsCollectedEvent> collectedEvents_;
};

TEST_F(EventRewards, TiersMetAtTheStartUnlockSilentlyAndThoseReachedInPlayAnnounceOnce) {
  // 10 for the shaft and 1 each for elevator and warehouse make the 12 levels that tier 0 asks,
  // before the container exists.
  Level(1, 10);
  EventRewardModelContainer& tiers = Container();
  EXPECT_EQ(tiers.UnlockedRewards(), 1);
  EXPECT_EQ(tiers.CurrentBadge(), EventBadgeType::Participation);
  // The container passes on its collected state even though nothing has been claimed.
  EXPECT_EQ(stored_, false);

  // Tier 1 asks shaft 2 at "level 0", which is met by level 1 as soon as the shaft is built.
  mine_->Tier.Corridors.push_back(std::make_shared<CorridorSavegame>(2));
  // Covers two things: tier 0, met at the start, was not announced, and a shaft added to the
  // savegame alone, without an event, unlocks nothing.
  EXPECT_TRUE(announced_.empty());
  GlobalBus().Publish(CorridorUnlockEvent{.Tier = 2, .Mine = 1000});
  Level(1, 11);
  // Two events have passed since the shaft was built, yet tier 1 is announced once.
  EXPECT_EQ(announced_, std::vector<int>{1});
  EXPECT_EQ(tiers_.reached, (std::vector<std::pair<int, int>>{{1000, 1}}));
  EXPECT_EQ(tiers.HighestUnlockedRewardTier(), 1);
  EXPECT_EQ(tiers.CurrentBadge(), EventBadgeType::Bronze);

  // 10 shafts at 20 with the warehouse at 30 and the elevator at 40 make 270.
  for (int shaft = 3; shaft <= 10; ++shaft) mine_->Tier.Corridors.push_back(std::make_shared<CorridorSavegame>(shaft));
  // Written straight into the savegame, so nothing is judged until Level() publishes below.
  for (auto& shaft : mine_->Tier.Corridors) shaft->Level = 20;
  mine_->Ground.Level = 30;
  // 10 x 20 + 30 + 39 = 269, one short of tier 2.
  mine_->Elevator.Level = 39;
  Level(1, 20);
  EXPECT_EQ(tiers.HighestUnlockedRewardTier(), 1);
  mine_->Elevator.Level = 40;
  // The shaft's level stays at 20; the event is needed only to have the new total of 270 judged.
  Level(1, 20);
  EXPECT_EQ(tiers.HighestUnlockedRewardTier(), 2);
  EXPECT_EQ(tiers.CurrentBadge(), EventBadgeType::Silver);  // Silver and Gold share tier 2: the earlier one
  EXPECT_TRUE(tiers.AllRewardsUnlocked());                  // all but the Elite tier
}

TEST_F(EventRewards, NothingUnlocksOutsideTheEnteredEventMine) {
  // Level 50 would meet tier 0, so the flag alone holds the tiers back.
  event_.Record.EventMineEntered = false;
  EventRewardModelContainer& notEntered = Container();
  Level(1, 50);
  EXPECT_EQ(notEntered.UnlockedRewards(), 0);

  // Set again, so that the lack of a mine is now the only hindrance.
  event_.Record.EventMineEntered = true;
  EventRewardModelContainer& noMine = Container(false);
  EXPECT_EQ(noMine.UnlockedRewards(), 0);
  // With nothing unlocked a claim still runs to its end: it publishes the collected event with
  // tier -1 and no badge and files a report without items, but it announces no automatic
  // collection.
  EXPECT_TRUE(noMine.CollectRewardsIfNotAlreadyCollected(true).empty());
  EXPECT_TRUE(autoCollected_.empty());
  ASSERT_EQ(collectedEvents_.size(), 1u);
  EXPECT_EQ(collectedEvents_[0].HighestUnlockedRewardTier, -1);
  EXPECT_EQ(collectedEvents_[0].BadgeUnlocked, EventBadgeType::None);
  ASSERT_EQ(reports_.Reports.size(), 1u);
  EXPECT_TRUE(reports_.Reports[0].Received.empty());
}

TEST_F(EventRewards, TheEliteTierHasItsTimeFromTheParticipationBadgeUntilItIsStored) {
  // 259200 seconds are 3 days. The participation time lies 259201 seconds back, so about -1 second
  // is left and the Elite tier can no longer be reached.
  event_.Record.EliteBadgeTime = 259200;
  event_.Record.ProgressTimestampState = ProgressTimestampState::Participation;
  event_.Record.ParticipationTimestamp.Time = Clock::UtcNow() - TimeSpan::FromSeconds(259201);
  EventRewardModelContainer& tiers = Container();
  const IEventRewardModel& elite = *tiers.EventRewardModels()[3];
  EXPECT_EQ(elite.TimeToComplete(), TimeSpan::FromDays(3));
  EXPECT_LT(*elite.TimeLeftToComplete(), TimeSpan{});
  EXPECT_FALSE(elite.IsAchievable());
  // Tier 0 has no time limit: its time left is empty rather than zero, and it stays achievable.
  EXPECT_EQ(tiers.EventRewardModels()[0]->TimeLeftToComplete(), std::nullopt);
  EXPECT_TRUE(tiers.EventRewardModels()[0]->IsAchievable());

  // A count of 4 covers tiers 0 to 3, so the Elite tier is already unlocked and its spent time no
  // longer matters. The model reads the record afresh, so no new container is needed.
  event_.Record.UnlockedRewards = 4;
  EXPECT_TRUE(elite.IsAchievable());
  event_.Record.UnlockedRewards = 0;
  // With neither timestamp in force the whole 3 days are left, although the old participation time
  // still stands in the record.
  event_.Record.ProgressTimestampState = ProgressTimestampState::Neither;
  EXPECT_EQ(elite.TimeLeftToComplete(), TimeSpan::FromDays(3));
}

TEST_F(EventRewards, ACollectionGrantsEveryReachedTierOnceAndIsStored) {
  Level(1, 10);
  EventRewardModelContainer& tiers = Container();
  const double superCash = SuperCash();
  const int boosts = Stored(1);

  EXPECT_FALSE(tiers.EventRewardModels()[1]->TryGiveRewardsToPlayer(false));  // locked: refused
  const std::vector<EventReward> collected = tiers.CollectRewardsIfNotAlreadyCollected(false);
  // One entry per item row of tier 0, not per unit: super cash with amount 2, which pays 2 x 50 =
  // 100, and a boost with amount 3.
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(SuperCash(), superCash + 100);
  EXPECT_EQ(Stored(1), boosts + 3);
  EXPECT_EQ(stored_, true);
  EXPECT_TRUE(event_.Record.RewardsCollected);
  EXPECT_TRUE(autoCollected_.empty());  // the player's claim is no automatic one
  ASSERT_EQ(reports_.Reports.size(), 1u);
  EXPECT_EQ(reports_.Reports[0].Source, TransactionSource::ReceiveEventMineReward);
  EXPECT_EQ(reports_.Reports[0].Context->At("EventRewardTier"), "0");

  EXPECT_TRUE(tiers.CollectRewardsIfNotAlreadyCollected(false).empty());
  // Built on the same record, whose RewardsCollected is already true, so the new container starts
  // as collected and even an automatic claim pays nothing.
  EventRewardModelContainer& afterRestart = Container();
  EXPECT_TRUE(afterRestart.Collected().Value());
  EXPECT_TRUE(afterRestart.CollectRewardsIfNotAlreadyCollected(true).empty());
  EXPECT_EQ(SuperCash(), superCash + 100);
  // The refused repeats add neither a report nor an event.
  EXPECT_EQ(reports_.Reports.size(), 1u);
  EXPECT_EQ(collectedEvents_.size(), 1u);
}

// The server names the rotation. One that the tables lack pays the first rotation's items, rather than the badge alone,
// and is said once, whether it is unknown or none at all.
TEST_F(EventRewards, AClaimPaysTheItemsOfARotationTheTablesHave) {
  Level(1, 10);
  for (const int rotation : {1, 3, 99, 0, -1}) {
    // The rounds share one record, so the mark of the last claim has to go or the next would pay
    // nothing.
    event_.Record.RewardsCollected = false;
    event_.Record.RewardRotation = rotation;
    const double superCash = SuperCash();
    EventRewardModelContainer& tiers = Container();
    EXPECT_EQ(tiers.CollectRewardsIfNotAlreadyCollected(false).size(), 2u) << rotation;
    EXPECT_EQ(SuperCash(), superCash + 100) << rotation;
    EXPECT_TRUE(event_.Record.RewardsCollected) << rotation;
  }
  EXPECT_EQ(log_.Lines.size(), 4u);  // one for each rotation that the tables lack
}

// Rotation 2 gives tier 1 nothing, though the tier is meant to give an item: the claim pays nothing and marks nothing,
// so that nothing is lost once the tables can pay it.
TEST_F(EventRewards, AClaimThatCannotPayAReachedTierMarksNothingCollected) {
  // Tier 1 is listed with one item, but rotation 2 has a row for tier 0 only. The second shaft is
  // there so that tier 1 is reached and the claim has to deal with it.
  event_.Record.RewardRotation = 2;
  mine_->Tier.Corridors.push_back(std::make_shared<CorridorSavegame>(2));
  Level(1, 10);
  EventRewardModelContainer& tiers = Container();
  ASSERT_EQ(tiers.UnlockedRewards(), 2);
  const double superCash = SuperCash();
  const int instantCash = Stored(105);
  EXPECT_TRUE(tiers.CollectRewardsIfNotAlreadyCollected(false).empty());
  EXPECT_FALSE(event_.Record.RewardsCollected);
  EXPECT_FALSE(tiers.Collected().Value());
  EXPECT_EQ(SuperCash(), superCash);
  // Tier 0 could have paid its 105, but the claim is all or nothing.
  EXPECT_EQ(Stored(105), instantCash);
  EXPECT_TRUE(reports_.Reports.empty());
}

TEST_F(EventRewards, AnAutomaticCollectionIsAnnouncedAndAnUnsavedOneIsNotReported) {
  Level(1, 10);
  // The collection is announced even though the save fails; the report depends on the save.
  saving_.works = false;
  EventRewardModelContainer& tiers = Container();
  tiers.CollectRewardsIfNotAlreadyCollected(true);
  ASSERT_EQ(autoCollected_.size(), 1u);
  EXPECT_EQ(autoCollected_[0].RewardSource, RewardSource::EventMine);
  // Ids appear once each in the order of the rows, whatever the amounts 2 and 3.
  EXPECT_EQ(autoCollected_[0].CollectedConsumableIds, (std::vector<int>{3100, 1}));
  EXPECT_TRUE(reports_.Reports.empty());
}

TEST_F(EventRewards, TheFactoryShowsAndPaysTheEventsOwnRotation) {
  Level(1, 10);
  // Puts the shared tables on rotation 1, so that only the factory's own switch to the event's
  // rotation can bring up the single item 105; rotation 1 would show two. Container() is not used
  // because it makes that switch itself.
  tables_->UpdateBalancing(1);
  event_.Record.RewardRotation = 2;
  // The factory gets the game's own mine records, not mine_, so the level set above does not count
  // here.
  EventRewardContainerFactory factory(*tables_, Resolve<RecordList<MineSavegame>>(), Resolve<IMineIdentifierData>(),
                                      Items(), tiers_, reports_, Resolve<ItemTransactionLines>(), saving_);
  IEventRewardModelContainer& tiers = factory.Create(
      event_, [](bool) {}, disposer_);
  const std::vector<EventReward> rewards = tiers.EventRewardModels()[0]->EventRewards();
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].Consumable->Id(), 105);
  EXPECT_EQ(tiers.UnlockedRewards(), 0);  // the game has no event mine yet
}

}  // namespace
}  // namespace lw
