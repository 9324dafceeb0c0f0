#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/application.h"
#include "engine/clock/clock.h"
#include "engine/runtime/engine.h"

#include "engine/clock/date_time.h"
#include "engine/core/errors.h"
#include "engine/scene/stage.h"
#include "engine/tables/table.h"
#include "engine/ui/image.h"
#include "items/item_table.h"
#include "player_services/ab_tests.h"
#include "rewards/daily/daily_reward_data.h"
#include "rewards/daily/daily_reward_model.h"
#include "support/game_test.h"

namespace lw {
namespace {

const ItemShopImporter& Items() {
  static const ItemShopImporter items(Table("Items.csv",
                                            "id,Type,SuperCashCost,ActiveTimeSeconds,CompleteIncomeIncreaseFactor,"
                                            "InstantCashTime,CanBeBoughtInItemShop,CanBeBoughtInIapShop,IsDaily,"
                                            "SuperCashAmount,SkillPointAmount,SkillPathID\n"
                                            "1,1,20,1800,2,0,false,true,false,0,0,0\n"
                                            "100,2,40,0,0,3600,true,false,false,0,0,0\n"
                                            "3001,3,0,0,0,0,false,true,false,100,0,0\n"
                                            "4000,17,0,0,0,0,false,true,false,0,0,0\n"));
  return items;
}

DailyRewardImporter Calendar(const std::string& rows) {
  return DailyRewardImporter(Table("DailyReward.csv", "CycleCount,ItemID,IsBigReward,SuperCashReducedItemID\n" + rows),
                             Items());
}

TEST(DailyRewardTable, ReadsTheDaysAndTheReducedItems) {
  const DailyRewardImporter calendar = Calendar("1,100,false,100\n2,3001,true,1\n");
  EXPECT_EQ(calendar.MaxCycleIndex(), 2);
  EXPECT_EQ(calendar.ItemId(2, false), 3001);
  EXPECT_EQ(calendar.ItemId(2, true), 1);
  EXPECT_TRUE(calendar.IsSpecialReward(2));
  EXPECT_THROW(calendar.ItemId(3, false), ArgumentOutOfRangeError);
  EXPECT_THROW(calendar.ItemId(0, false), ArgumentOutOfRangeError);
}

TEST(DailyRewardTable, RefusesWhatTheCalendarCannotShowAtLoad) {
  for (const char* rows : {"2,100,false,100\n",                   // a gap
                           "1,100,false,100\n1,100,false,100\n",  // a repeated day
                           "1,999,false,100\n",                   // no such item
                           "1,100,false,4000\n",                  // a kind without an amount
                           ""}) {
    EXPECT_THROW(Calendar(rows), ContentError) << rows;
  }
}

TEST(DailyRewardModel, TheNextClaimOpensOneSecondAfterTheMidnightThatEndsTheLastClaimsDay) {
  const DateTime claimed = DateTime::FromCivil(2026, 1, 5);
  EXPECT_EQ(DailyRewardModel::SecondsToNextClaim(DateTime::FromCivil(2026, 1, 5, 23, 59, 59), claimed), 2);
  EXPECT_EQ(DailyRewardModel::SecondsToNextClaim(DateTime::FromCivil(2026, 1, 5), claimed), 86'401);
  EXPECT_EQ(DailyRewardModel::SecondsToNextClaim(DateTime::FromCivil(2026, 1, 9, 12), claimed), 43'201);
  // The clock went back two days and a half after the claim: it waits for the claim's day to pass.
  EXPECT_EQ(DailyRewardModel::SecondsToNextClaim(DateTime::FromCivil(2026, 1, 3, 12), claimed), 216'001);
}

constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;
constexpr double TenYears = 3652 * Day;

// A move of the clock while the game is paused, or of its zone (to hours ahead of UTC).
struct ClockMove {
  double Seconds = 0;
  std::optional<double> ZoneHours;
};

struct ClockMoves {
  const char* Name;
  std::vector<ClockMove> Moves;
  // Claims made after the moves, beside the first one before them.
  int Claims;
};

void PrintTo(const ClockMoves& row, std::ostream* out) {
  *out << row.Name;
}

class DailyRewardClock : public GameTest, public testing::WithParamInterface<ClockMoves> {};

// The game starts just after local midnight on a claimable day, and the day is claimed. After each move the player
// tries to claim: the day of every claim is another local day, and no move of the clock or its zone pays a day twice.
TEST_P(DailyRewardClock, PaysAtMostOncePerLocalDay) {
  UseSavegame("daily_reward_today.json");
  Play("ready\naway 50400\nwait 1");
  auto& model = Resolve<IDailyRewardModel>();
  VirtualClock& clock = *App().GetEngine().GetVirtualClock();
  std::vector<DateTime> days;
  const auto tryToClaim = [&] {
    if (model.CollectRewardCommand().Execute()) days.push_back(Clock::LocalNow().Date());
  };
  tryToClaim();
  ASSERT_EQ(days.size(), 1u);
  for (const ClockMove& move : GetParam().Moves) {
    if (move.ZoneHours) clock.SetUtcOffset(TimeSpan::FromHours(*move.ZoneHours));
    Play("away " + std::to_string(move.Seconds) + "\nwait 1");
    tryToClaim();
  }
  EXPECT_EQ(static_cast<int>(days.size()) - 1, GetParam().Claims);
  std::ranges::sort(days);
  EXPECT_EQ(std::ranges::adjacent_find(days), days.end()) << "a local day was paid twice";
  EXPECT_FALSE(model.CanClaimReward().Value());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DailyRewardClock,
    testing::Values(
        ClockMoves{"ADayBackAndForth", {{-Day}, {Day}}, 0},
        ClockMoves{"AcrossMidnight", {{Day - 20}, {30}, {-30}, {30}}, 1},
        ClockMoves{"TenYearsAheadAndBack", {{TenYears}, {-TenYears}, {Day}, {-Day}}, 2},
        ClockMoves{"UtcMinus12ToUtcPlus14", {{12 * Hour}, {0, -12}, {0, 14}, {0, -12}, {0, 14}, {0, -12}, {0, 14}}, 1}),
    [](const testing::TestParamInfo<ClockMoves>& info) { return std::string(info.param.Name); });

// A claim moves the position on and closes the day; the last day is followed by the first.
TEST_F(GameTest, DailyRewardClaimsPayOncePerDayAndCycle) {
  UseSavegame("daily_reward_today.json");
  Play("ready\naway 50400\nwait 1");
  auto& model = Resolve<IDailyRewardModel>();
  auto& cheat = Resolve<ICheatDailyReward>();
  ASSERT_TRUE(model.CanClaimReward().Value());
  EXPECT_EQ(model.GetPreviewState(1), DailyRewardPreviewState::CurrentUnlock);
  EXPECT_EQ(model.GetPreviewState(2), DailyRewardPreviewState::Future);
  EXPECT_TRUE(model.CollectRewardCommand().Execute());
  EXPECT_FALSE(model.CollectRewardCommand().Execute());
  EXPECT_EQ(model.CyclePosition().Value(), 2);
  EXPECT_EQ(model.GetPreviewState(1), DailyRewardPreviewState::Collected);
  EXPECT_EQ(model.GetPreviewState(2), DailyRewardPreviewState::CurrentLocked);

  cheat.SetRewardRotation(DateTime::FromCivil(2026, 1, 1), 30);
  EXPECT_TRUE(model.CollectRewardCommand().Execute());
  EXPECT_EQ(model.CyclePosition().Value(), 1);
  EXPECT_FALSE(model.CanClaimReward().Value());
}

// Day 7 pays super cash, which the super cash reduction test replaces with instant cash: the shop's tile, the calendar
// and the claim's popup show that item in its daily reward picture, and the other days their usual ones.
TEST_F(GameTest, DailyRewardPicturesFollowTheSuperCashReduction) {
  UseSavegame("daily_reward_today.json");
  Play("ready\naway 50400\nwait 1");
  Resolve<ICheatDailyReward>().SetRewardRotation(DateTime::FromCivil(2026, 1, 1), 7);
  Play("tap DailyRewardHud/Button\nwait 1.5");
  const auto sprite = [](const Node& node) { return node.Find("Picture")->Get<Image>()->GetSprite().Name(); };
  const Node& tile = *Stage::Get().Find("DailyRewardShop/Button");
  // Day 7 is an epic chest, and day 30 a legendary one; the reduction gives a crate on both.
  EXPECT_EQ(sprite(tile), "icons/chest_epic");

  Resolve<ICheatAbTestFeatureService>().ActivateFeature(AbTestFeatureType::SuperCashReduction, "");
  EXPECT_EQ(sprite(tile), "items/daily_cash_crate");
  Play("tap \"Daily Reward\"\nwait 1.5");
  const std::vector<Node*> days = Stage::Get().Find("Previews")->Children();
  ASSERT_EQ(days.size(), 30u);
  EXPECT_EQ(sprite(*days[6]), "items/daily_cash_crate");
  EXPECT_EQ(sprite(*days[1]), "icons/boost_item_blue");
  EXPECT_EQ(sprite(*days[29]), "items/daily_cash_crate");

  Resolve<ICheatAbTestFeatureService>().DeactivateFeature(AbTestFeatureType::SuperCashReduction);
  EXPECT_EQ(sprite(*days[6]), "icons/chest_epic");
  EXPECT_EQ(sprite(*days[29]), "icons/chest_legendary");
}

}  // namespace
}  // namespace lw
