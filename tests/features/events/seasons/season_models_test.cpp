/*
 * Plays event seasons in a whole game, from the announcement to the final collection. A savegame
 * and a start time are chosen first, Start() then brings the game up, and the tests move on with
 * clock jumps, bus events or direct writes to the saved experience. Amounts, prices and thresholds
 * mostly come from the game's own tables, so few numbers are fixed here. Results are read from the
 * season models, the item pool and the super cash balance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "currency/super_cash.h"
#include "engine/core/disposable.h"
#include "engine/core/errors.h"
#include "features/events/rewards/event_rewards_events.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "items/items_interfaces.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

constexpr int FirstSeason = 1;
constexpr int SeasonPassOffer = 90001;
// In seconds, the unit of the countdowns and of the "away" command.
constexpr double Day = 86'400;

// The stand-in's first season starts on 2026-01-05, ends 24 days later and is collected 2 days after that.
class SeasonModels : public GameTest {
 protected:
  SeasonModels() {
    // The game comes up only in Start(), so a test can still choose another time before that.
    options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 6, 12);
    UseSavegame("seasons_five_shafts.json");
  }

  // Listens only once the game is up, so what the start itself publishes is not recorded.
  void Start() {
    Play("ready\nwait 5");
    GlobalBus().OnEvent<RewardsAutoCollectedEvent>().Subscribe(
        owner_, [this](const RewardsAutoCollectedEvent& event) { autoCollected_.push_back(event); });
    GlobalBus().OnEvent<OpenNotEnoughSuperCashPanelEvent>().Subscribe(owner_, [this] { ++notEnough_; });
  }
  // Ends the bus subscriptions before the base class takes the game down; a test that restarts the
  // game has to do this earlier itself.
  void TearDown() override {
    owner_.Dispose();
    GameTest::TearDown();
  }

  IEventSeasonModel& Seasons() { return Resolve<IEventSeasonModel>(); }
  IEventSeasonRewardsModel& Rewards() { return Resolve<IEventSeasonRewardsModel>(); }
  IEventSeasonPersistence& Season(int id = FirstSeason) {
    return Resolve<IEventSeasonPersistencePool>().GetEventSeason(id);
  }
  int LevelThreshold(int level) { return Resolve<IEventSeasonLevelImporter>().GetTotalExperiencePoints(level); }
  // Sets the saved experience to exactly the threshold, the least that counts as this level,
  // without any tier event.
  void ReachLevel(int level) { Season().ExperiencePoints().Set(LevelThreshold(level)); }
  int Stored(int item) {
    return Resolve<IConsumableItemModelPool>().GetConsumableItem(item)->Consumable().StoredAmount().Value();
  }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  const std::vector<EventSeasonReward>& Track(bool premium) {
    return Resolve<IEventSeasonRewardsImporter>().GetRewardsForSeason(FirstSeason, premium);
  }
  // The rows that should be claimable on one track at a level: for level 3, those with an unlock
  // level of 3 or lower.
  std::vector<EventSeasonReward> RowsUpTo(int level, bool premium) {
    std::vector<EventSeasonReward> rows;
    for (const EventSeasonReward& reward : Track(premium)) {
      if (reward.UnlockLevel <= level) rows.push_back(reward);
    }
    return rows;
  }

  CompositeDisposable owner_;
  std::vector<RewardsAutoCollectedEvent> autoCollected_;
  int notEnough_ = 0;
};

TEST_F(SeasonModels, TheSeasonGoesThroughItsStatesAndGivesWayToTheNext) {
  Start();
  ASSERT_NE(Seasons().LatestEventSeason().Value(), nullptr);
  EXPECT_EQ(Seasons().LatestEventSeason().Value()->SeasonId(), FirstSeason);
  EXPECT_EQ(Seasons().SeasonState().Value(), EventSeasonState::SeasonActive);
  EXPECT_EQ(Seasons().StartTimeLeftSeconds().Value(), 0);
  // Noon on January 6 is a little more than 22 days before the end, 24 days after January 5.
  EXPECT_GT(Seasons().EndTimeLeftSeconds().Value(), 22 * Day);

  // Noon on January 29: past the end but before the collection on the 31st, so the first season is
  // still the latest one.
  Play("away " + std::to_string(23 * Day));
  EXPECT_EQ(Seasons().SeasonState().Value(), EventSeasonState::SeasonFinished);
  EXPECT_EQ(Seasons().EndTimeLeftSeconds().Value(), 0);

  // Noon on January 31: the first season's collection is due, so the next one takes its place,
  // still ahead of its own start.
  Play("away " + std::to_string(2 * Day));
  ASSERT_NE(Seasons().LatestEventSeason().Value(), nullptr);
  EXPECT_EQ(Seasons().LatestEventSeason().Value()->SeasonId(), FirstSeason + 1);
  EXPECT_EQ(Seasons().SeasonState().Value(), EventSeasonState::Announcement);
  EXPECT_GT(Seasons().StartTimeLeftSeconds().Value(), 0);
}

TEST_F(SeasonModels, AnAnnouncedSeasonCountsDownAndHasNothingToClaimYet) {
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 3, 12);
  Start();
  ASSERT_NE(Seasons().LatestEventSeason().Value(), nullptr);
  EXPECT_EQ(Seasons().SeasonState().Value(), EventSeasonState::Announcement);
  // Noon on January 3 is 1.5 days before the start; the lower bound leaves 600 seconds for the
  // time that the game has been running.
  EXPECT_LE(Seasons().StartTimeLeftSeconds().Value(), 1.5 * Day);
  EXPECT_GT(Seasons().StartTimeLeftSeconds().Value(), 1.5 * Day - 600);
  EXPECT_TRUE(Rewards().GetAllAvailableRewards(Season()).empty());
}

TEST_F(SeasonModels, EventTiersGiveExperienceOnlyWhileTheSeasonRunsAndUpToTheLastLevel) {
  Start();
  auto& experience = Resolve<IEventSeasonExperiencePointsModel>();
  const int tier = 11;
  const int worth = Resolve<IEventMineRewardExperienceImporter>().GetExperiencePoints(tier);
  GlobalBus().Publish(EventRewardUnlockedEvent{.Tier = tier});
  EXPECT_EQ(experience.ExperiencePoints().Value(), worth);
  EXPECT_EQ(Season().ExperiencePoints().Value(), worth);
  // Finds the highest level whose threshold the points meet, since one tier may be worth several
  // levels.
  int level = 1;
  while (LevelThreshold(level + 1) <= worth) ++level;
  EXPECT_EQ(experience.Level().Value(), level);

  const int top = LevelThreshold(Resolve<IEventSeasonRewardsImporter>().GetMaxLevel(FirstSeason));
  // One point below the last level's threshold, so whatever the tier gives beyond one point is cut
  // off.
  Season().ExperiencePoints().Set(top - 1);
  GlobalBus().Publish(EventRewardUnlockedEvent{.Tier = tier});
  EXPECT_EQ(experience.ExperiencePoints().Value(), top);

  Season().ExperiencePoints().Set(10);
  // The season is now finished, so the same event leaves the 10 points as they are.
  Play("away " + std::to_string(23 * Day));
  GlobalBus().Publish(EventRewardUnlockedEvent{.Tier = tier});
  EXPECT_EQ(experience.ExperiencePoints().Value(), 10);
}

TEST_F(SeasonModels, ClaimingALevelGrantsEachRowOnceHoweverOftenItIsTapped) {
  Start();
  ReachLevel(3);
  // Read before the claim, because a claimed row no longer counts as available.
  const EventSeasonReward row = Rewards().GetAvailableRewards(Season(), 2, false).at(0);
  const int before = Stored(row.ItemId);
  Rewards().ClaimRewards(2, false);
  Rewards().ClaimRewards(2, false);
  EXPECT_EQ(Stored(row.ItemId), before + row.Amount);
  EXPECT_EQ(Season().CollectedRewards().Count(), 1);
  EXPECT_TRUE(Rewards().GetAvailableRewards(Season(), 2, false).empty());
  // Only the claimed row is gone; the other free rows up to level 3 stay claimable.
  EXPECT_EQ(Rewards().GetAllAvailableRewards(Season()).size(), RowsUpTo(3, false).size() - 1);
}

TEST_F(SeasonModels, TheBoughtPassMakesThePremiumRowsAlreadyReachedClaimable) {
  Start();
  ReachLevel(3);
  // Premium rows up to level 3 are reached too, but they stay out until the pass is bought.
  EXPECT_EQ(Rewards().GetAllAvailableRewards(Season()).size(), RowsUpTo(3, false).size());
  EXPECT_FALSE(Rewards().IsPremiumActive().Value());

  IIapOffer* pass = Resolve<IIapOfferModelProvider>().GetIapOffer(SeasonPassOffer);
  ASSERT_NE(pass, nullptr);
  EXPECT_TRUE(pass->IsPurchasable().Value());
  pass->Buy("standin-1");
  EXPECT_TRUE(Season().IsPremiumOfferBought().Value());
  EXPECT_TRUE(Rewards().IsPremiumActive().Value());
  EXPECT_FALSE(pass->IsPurchasable().Value());
  // No further experience is needed: the premium rows up to level 3 join the free ones at once.
  EXPECT_EQ(Rewards().GetAllAvailableRewards(Season()).size(), RowsUpTo(3, false).size() + RowsUpTo(3, true).size());
}

TEST_F(SeasonModels, ASkipChargesItsSuperCashAndTooLittleChangesNothing) {
  Start();
  auto& experience = Resolve<IEventSeasonExperiencePointsModel>();
  auto& levels = Resolve<IEventSeasonLevelImporter>();
  // Partway through level 1, so that the skip can show what becomes of points already earned.
  Season().ExperiencePoints().Set(40);
  const int cost = levels.GetCostToSkipLevel(1);
  // One short of the price: the panel is asked for, and neither points nor super cash change.
  Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(cost - 1);
  experience.SkipLevel(1);
  EXPECT_EQ(notEnough_, 1);
  EXPECT_EQ(experience.ExperiencePoints().Value(), 40);
  EXPECT_EQ(SuperCash(), cost - 1);

  Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(cost + 10);
  experience.SkipLevel(1);
  EXPECT_EQ(SuperCash(), 10);
  // A skip adds the full width of the level instead of moving to the next threshold, so the 40
  // points carry over into level 2.
  EXPECT_EQ(experience.ExperiencePoints().Value(), 40 + levels.GetExperiencePointsToNextLevel(1));
  EXPECT_EQ(experience.Level().Value(), 2);
  // The season is at level 2 now, so a repeated skip of level 1 throws instead of charging again.
  EXPECT_THROW(experience.SkipLevel(1), ArgumentError);
}

TEST_F(SeasonModels, WhatASeasonLeftIsCollectedOnceAfterItsEndAlsoAcrossRestarts) {
  Start();
  ReachLevel(3);
  Rewards().ClaimRewards(2, false);
  // The last free row reached, which the claim of level 2 has left over.
  const EventSeasonReward rest = RowsUpTo(3, false).back();
  const int before = Stored(rest.ItemId);
  // Past the collection, with the game not running: the next build collects.
  owner_.Dispose();
  // 26 days on from January 6 is February 1, past the collection on January 31. The listeners had
  // to go first because they belong to the old game's bus.
  Restart(26 * Day);
  Play("ready\nwait 5");
  // Counts the row claimed by hand as well, so the collection has added only those that were left.
  EXPECT_EQ(Season().CollectedRewards().Count(), static_cast<int>(RowsUpTo(3, false).size()));
  EXPECT_EQ(Stored(rest.ItemId), before + rest.Amount);
  const std::vector<int> uncollected = Resolve<IEventSeasonSystemStatePersistence>().GetUncollectedEventSeasonIds();
  EXPECT_EQ(std::count(uncollected.begin(), uncollected.end(), FirstSeason), 0);

  // Another start finds the season no longer among the uncollected ones and grants nothing more.
  Restart(60);
  Play("ready\nwait 5");
  EXPECT_EQ(Stored(rest.ItemId), before + rest.Amount);
}

}  // namespace
}  // namespace lw
