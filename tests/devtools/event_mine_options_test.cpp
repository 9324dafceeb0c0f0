/*
 * Checks the debug options that stage an event on a running game. The first two tests call the
 * static helpers for times and themes directly; the fixture's tests go through App().UseOption by
 * category and name, with text in and text out. Options such as EventID and StartTime fill in
 * values, and an action such as SendEventMineInfo then stages them, after which the test waits a
 * second before it reads the event service.
 */
#include <string>

#include "app/application.h"
#include "devtools/options/event_mine_options.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

using Theme = EventMineResource;

TEST(EventMineOptionTimes, AreWrittenMonthFirstAndReadBack) {
  const DateTime time = DateTime::FromCivil(2026, 1, 5, 9, 3, 7);
  EXPECT_EQ(DebugOptionsEventMineContainer::FormatTime(time), "01/05/2026 09:03:07");
  EXPECT_EQ(DebugOptionsEventMineContainer::ParseTime("01/05/2026 09:03:07"), time);
  // Parsing is strict: empty text, another layout, month 13, a day that February lacks, hour 24
  // and trailing text throw FormatError instead of being adjusted.
  for (const char* bad : {"", "2026-01-05T09:03:07Z", "13/05/2026 09:03:07", "02/30/2026 09:03:07",
                          "01/05/2026 24:00:00", "01/05/2026 09:03:07 later"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(DebugOptionsEventMineContainer::ParseTime(bad), FormatError);
  }
}

// The step's direction decides where the search goes; it wraps around, and without any bundle the written theme holds.
TEST(EventMineOptionThemes, TheNearestThemeWithABundleInTheStepsDirectionIsTaken) {
  const std::vector<std::string> keys = {"emcandy", "emmoon", "emburger2020"};
  struct Case {
    Theme written, current, expected;
  } cases[] = {
      {Theme::Christmas, Theme::Candy, Theme::Moon},          // up: the next with a bundle
      {Theme::Christmas, Theme::Moon, Theme::Candy},          // down: the next lower one
      {Theme::Halloween, Theme::Thanksgiving, Theme::Candy},  // down
      {Theme::Candy, Theme::Halloween, Theme::Candy},         // onto Candy: upwards, and Candy has one
      {Theme::Valentines, Theme::Moon, Theme::Burger2020},    // up, past the end of the list
      {Theme::Moon, Theme::Burger2020, Theme::Moon},
  };
  // One written theme can give two results: Christmas has no bundle here, so from Candy the search
  // goes up to Moon, and from Moon it goes down to Candy.
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.written) + " from " + EnumName(c.current));
    EXPECT_EQ(DebugOptionsEventMineContainer::NearestThemeWithBundle(c.written, c.current, keys), c.expected);
  }
  EXPECT_EQ(DebugOptionsEventMineContainer::NearestThemeWithBundle(Theme::Halloween, Theme::Moon, {"emlanterns"}),
            Theme::Halloween);
  EXPECT_EQ(DebugOptionsEventMineContainer::NearestThemeWithBundle(Theme::Moon, Theme::Burger2020, {"emcandy"}),
            Theme::Candy)
      << "down from the newest, wrapping past Candy to the oldest themes";
}

// A development build on the Candy event's first day, with its bundle on the way.
class EventMineOptionsTest : public GameTest {
 protected:
  // Build kind and savegame are set before the first Play, so that the game starts with them.
  EventMineOptionsTest() {
    options_.EngineSetup.Build = BuildKind::Development;
    UseSavegame("events_five_shafts.json");
    Play("ready\nwait 10");
  }
  std::string Use(const std::string& name, std::optional<std::string> value = {}) {
    return App().UseOption("Event Mine", name, std::move(value));
  }
};

TEST_F(EventMineOptionsTest, AStagedEventReplacesTheServersAndEndsWithoutTheBoughtTime) {
  EXPECT_EQ(Use("EventID"), "123") << "the newest theme is staged at the first game scene";
  EXPECT_EQ(Use("EliteBadgeTime"), "172800");
  EXPECT_EQ(Use("Resource", "Candy"), "Candy");
  EXPECT_EQ(Use("AssetBundleKey"), "emcandy");
  EXPECT_EQ(Use("BadgeResource"), "Candy");
  Use("EventID", "9");
  Use("BlockEventMineBackend", "true");

  IEventMineService& events = Resolve<IEventMineService>();
  Use("StartTime", "01/05/2026 10:00:00");
  Use("EndTime", "01/05/2026 09:59:59");
  // The expected error is announced before the action that logs it; the end lies one second before
  // the start.
  Play("expect-error \"cannot end (01/05/2026 09:59:59) before it's begun 01/05/2026 10:00:00\"");
  Use("SendEventMineInfo");
  Wait(1);
  EXPECT_NE(events.CurrentEvent()->EventID(), 9) << "an end before the start is only logged";

  // Replaces the refused times with a span of one day and stages event 9 without a separate
  // SendEventMineInfo.
  Use("SetFiveSecondsToEventStart");
  Wait(1);
  ASSERT_EQ(events.CurrentEvent()->EventID(), 9);
  IEventDataModel& event = *events.CurrentEvent();
  EXPECT_EQ(event.EndTime() - event.StartTime(), TimeSpan::FromDays(1));
  EXPECT_EQ(event.AssetBundleKey(), "emcandy");
  // Adds bought time, so that the zero below shows it was removed and not merely absent.
  event.AddExtraSecondsPurchased(3600);

  // The event's options are also reached through the Most Used category. The difficulty is read
  // from the event after the next action has run.
  EXPECT_EQ(App().UseOption("Most Used", "EventMine_DebugDifficulty", "2.5"), "2.5");
  App().UseOption("Most Used", "SetFiveSecondsToEventEnd", std::nullopt);
  Wait(1);
  EXPECT_EQ(event.ExtraSecondsPurchased(), 0);
  // The event that lasted a day now ends five seconds after its start.
  EXPECT_EQ(event.OriginalEndTime() - event.StartTime(), TimeSpan::FromSeconds(5));
  EXPECT_EQ(event.EventDifficulty(), 2.5);
}

// Tier n unlocks the first n rewards: 3 opens indexes 0 to 2, 100 stops at the number of rewards,
// and 0 locks them again.
TEST_F(EventMineOptionsTest, TheRewardTierUnlocksTheTiersBelowIt) {
  IEventRewardModelContainer* rewards = Resolve<IEventIslandModel>().EventRewards().Value();
  ASSERT_TRUE(rewards);
  const auto unlocked = [&] {
    int count = 0;
    for (const IEventRewardModel* reward : rewards->EventRewardModels()) count += reward->IsRewardUnlocked().Value();
    return count;
  };
  Use("RewardTier", "3");
  EXPECT_EQ(unlocked(), 3);
  EXPECT_TRUE(rewards->EventRewardModels()[2]->IsRewardUnlocked().Value());
  Use("RewardTier", "100");
  EXPECT_EQ(unlocked(), static_cast<int>(rewards->EventRewardModels().size()));
  Use("RewardTier", "0");
  EXPECT_EQ(unlocked(), 0);
}

}  // namespace
}  // namespace lw
