/*
 * Checks how the importer turns three tables into the data of a reward tier: the items of the
 * current rotation, the requirements, and the badge for the event's theme. The fixture feeds it
 * tables as text through a loader, while a fake proxy supplies the event's rotation and signals
 * that content has loaded. The last test leaves the loader out and holds the shipped tables to the
 * rules that a claim relies on.
 */
#include "features/events/rewards/event_reward_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "support/event_fakes.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Two columns stand in the other order than the container's fields, as in the shipped table.
const std::map<std::string, std::string> Tables = {
    {"EventRewardTiers",
     "RewardTier,MineShaftRequired,TotalLevelRequired,MineLevelRequired,ItemsAmount\n"
     "0,1,12,10,2\n1,2,30,10,1\n2,3,70,20,1\n3,4,120,25,0\n4,5,28800,1,1\n"},
    {"EventRewards",
     "RewardId,RotationId,RewardTier,ItemId,Amount,Type\n"
     "1,1,0,105,1,instantCash\n2,1,0,3110,2,superCash\n3,2,0,3001,3,superCash\n4,1,1,1,1,boost\n"
     "5,2,1,5,1,boost\n"},
    {"EventRewardsBadges",
     "EventMineId,Participation,Bronze,Silver,Gold,Elite\n"
     "2,0,0,2,3,4\n"
     "5,0,2,4,6,9\n"},
};

class EventRewardTables : public testing::Test {
 protected:
  // Builds a new importer in place of the last one, so a reference from an earlier call must not
  // be used after the next. The loader keeps its own copy of the tables, and broken ones make this
  // call throw.
  EventRewardsImporter& Importer(std::map<std::string, std::string> tables = Tables) {
    importer_.emplace(proxy_, log_, disposer_, [tables](std::string_view name) {
      return Table(std::string(name) + ".csv", tables.at(std::string(name)));
    });
    return *importer_;
  }

  FakeEventProxy proxy_;
  LogLines log_;
  CompositeDisposable disposer_;
  std::optional<EventRewardsImporter> importer_;
};

// A rotation that the tables lack, from the server or a stored event, gives the first rotation's items, with one line
// for each such rotation however often it is set.
TEST_F(EventRewardTables, ARotationTheTablesLackFallsBackToTheirFirst) {
  EventRewardsImporter& tables = Importer();
  const OrderedMap<int, int> first{{105, 1}, {3110, 2}};
  // 3 stands at both ends, so five calls make four log lines.
  for (const int rotation : {3, 99, 0, -1, 3}) {
    tables.UpdateBalancing(rotation);
    EXPECT_EQ(tables.CurrentRotation(), 1) << rotation;
    EXPECT_EQ(tables.GetRewardData(0, EventMineResource::Candy).RewardAmountsById, first) << rotation;
  }
  EXPECT_EQ(log_.Lines.size(), 4u);
  // A new importer also stands at rotation 1 when the proxy names a rotation that the tables lack.
  proxy_.Rotation = 7;
  Importer();
  EXPECT_EQ(importer_->CurrentRotation(), 1);
}

TEST_F(EventRewardTables, ATierGivesTheItemsOfTheRotationLastSet) {
  EventRewardsImporter& tables = Importer();
  // Read before any UpdateBalancing(): the importer starts on rotation 1 here.
  EventRewardTierData tier = tables.GetRewardData(0, EventMineResource::Candy);
  EXPECT_EQ(tier.RewardAmountsById, (OrderedMap<int, int>{{105, 1}, {3110, 2}}));
  EXPECT_EQ(tier.ShaftUnlockRequirement, 1);
  // The row holds 1,12,10 in the order shaft, total, level; reading by position instead of by
  // column name would swap the 10 and the 12.
  EXPECT_EQ(tier.ShaftLevelRequirement, 10);
  EXPECT_EQ(tier.TotalLevelRequirement, 12);

  tables.UpdateBalancing(2);
  EXPECT_EQ(tables.GetRewardData(0, EventMineResource::Candy).RewardAmountsById, (OrderedMap<int, int>{{3001, 3}}));
  // A listed tier without item rows gives an empty map, while tier 5 throws because the tier table
  // ends at 4.
  EXPECT_TRUE(tables.GetRewardData(3, EventMineResource::Candy).RewardAmountsById.empty());
  EXPECT_THROW(tables.GetRewardData(5, EventMineResource::Candy), KeyNotFoundError);
}

TEST_F(EventRewardTables, TheRotationFollowsTheEventWhenItsContentLoadsButNotUpdateBalancing) {
  EventRewardsImporter& tables = Importer();
  int changes = 0;
  // Counts the Changed() signals. A rotation set through UpdateBalancing() sends none, so
  // listeners do not hear of it.
  tables.Changed().Subscribe(disposer_, [&] { ++changes; });
  tables.UpdateBalancing(2);
  EXPECT_EQ(changes, 0);

  // The proxy's new rotation does nothing by itself. A null config means still loading; the real
  // one that follows makes the importer take over rotation 1 and signal once.
  proxy_.Rotation = 1;
  proxy_.Config.SetValueAndForceNotify(nullptr);
  EXPECT_EQ(tables.CurrentRotation(), 2);  // still loading: nothing changes
  proxy_.Config.Set(std::make_shared<BlankEventMineConfig>());
  EXPECT_EQ(tables.CurrentRotation(), 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(EventRewardTables, BadgesLieOnTheirThemesTiersAndNewerThemesShareTheNewestRow) {
  EventRewardsImporter& tables = Importer();
  // Participation and Bronze share tier 0 of Candy: the earlier badge wins.
  EXPECT_EQ(tables.GetRewardData(0, EventMineResource::Candy).Badge, EventBadgeType::Participation);
  // Candy uses the row 0,0,2,3,4 and Moon the row 0,2,4,6,9, so tier 3 is Candy's Gold but earns
  // nothing in Moon.
  EXPECT_EQ(tables.GetRewardData(4, EventMineResource::Candy).Badge, EventBadgeType::Elite);
  EXPECT_EQ(tables.GetRewardData(3, EventMineResource::Moon).Badge, std::nullopt);
  EXPECT_EQ(tables.GetRewardData(2, EventMineResource::Moon).Badge, EventBadgeType::Bronze);
  // A theme above every row shares the newest; one below it without a row earns none.
  EXPECT_EQ(&tables.GetEventRewardBadgeTiers(EventMineResource::Jungle),
            &tables.GetEventRewardBadgeTiers(EventMineResource::Moon));
  EXPECT_EQ(tables.GetRewardData(0, EventMineResource::Halloween).Badge, std::nullopt);
  // The list starts with no badge at tier -1, the value that the container gives as its highest
  // tier when none is unlocked.
  EXPECT_EQ(tables.GetEventRewardBadgeTiers(EventMineResource::Moon).front(), (std::pair{EventBadgeType::None, -1}));
}

TEST_F(EventRewardTables, BrokenTablesAreRefusedWithTheirFile) {
  // One fault per row, in order: tiers that start at 1, a reward id used twice, an item given
  // twice in one rotation's tier, a reward for an unlisted tier, an amount of 0, and no badge row
  // at all.
  const std::pair<std::string, std::string> broken[] = {
      {"EventRewardTiers",
       "RewardTier,MineShaftRequired,TotalLevelRequired,MineLevelRequired,ItemsAmount\n1,1,1,1,1\n"},
      {"EventRewards", "RewardId,RotationId,RewardTier,ItemId,Amount,Type\n1,1,0,105,1,x\n1,1,1,106,1,x\n"},
      {"EventRewards", "RewardId,RotationId,RewardTier,ItemId,Amount,Type\n1,1,0,105,1,x\n2,1,0,105,1,x\n"},
      {"EventRewards", "RewardId,RotationId,RewardTier,ItemId,Amount,Type\n1,1,9,105,1,x\n"},
      {"EventRewards", "RewardId,RotationId,RewardTier,ItemId,Amount,Type\n1,1,0,105,0,x\n"},
      {"EventRewardsBadges", "EventMineId,Participation,Bronze,Silver,Gold,Elite\n"},
  };
  for (const auto& [table, text] : broken) {
    // Swaps in the one broken table and keeps the other two, so the error can be laid to it.
    std::map<std::string, std::string> tables = Tables;
    tables[table] = text;
    EXPECT_THROW(Importer(tables), ContentError) << table << ": " << text;
  }
}

TEST(EventRewardShippedTables, HaveTwelveTiersOfTwoRotationsEndingAtMaxedOut) {
  FakeEventProxy proxy;
  LogLines log;
  CompositeDisposable disposer;
  // Without a loader the importer reads the shipped tables.
  EventRewardsImporter tables(proxy, log, disposer);
  ASSERT_EQ(tables.RewardTiers().size(), 12u);
  EXPECT_EQ(tables.TotalLevelRequired(11), EventMaxRewardTotalLevel);
  // A new event mine: one shaft, elevator and warehouse, all at level 1.
  EXPECT_GT(tables.TotalLevelRequired(0), 3);
  // Either requirement keeps tier 0 locked in a new mine, whose total is 1 + 1 + 1 = 3.
  EXPECT_GT(tables.MineLevelRequired(0), 1);
  for (int rotation : {1, 2}) {
    tables.UpdateBalancing(rotation);
    for (int tier : tables.RewardTiers()) {
      const EventRewardTierData data = tables.GetRewardData(tier, EventMineResource::Moon);
      // The number of items has to match the tier's ItemsAmount, since a claim that finds a
      // reached tier without its item pays nothing at all. That is tried for 2 x 12 pairs of
      // rotation and tier.
      EXPECT_EQ(static_cast<int>(data.RewardAmountsById.size()), tables.ItemsAmount(tier)) << rotation << "/" << tier;
    }
  }
  EXPECT_EQ(tables.GetRewardData(11, EventMineResource::Burger2020).Badge, EventBadgeType::Elite);
}

}  // namespace
}  // namespace lw
