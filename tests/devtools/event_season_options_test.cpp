/*
 * Checks the debug options that stage an event season and edit its experience, driven by name
 * through App().UseOption. Offsets in seconds from now are filled in first, an action then stages
 * the season, and after a short wait the test reads the result from the persistence pool.
 */
#include <gtest/gtest.h>

#include "features/events/seasons/season_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

// A development build in the first season.
class EventSeasonOptionsTest : public GameTest {
 protected:
  EventSeasonOptionsTest() {
    options_.EngineSetup.Build = BuildKind::Development;
    UseSavegame("seasons_five_shafts.json");
    Play("ready\nwait 2");
  }
  std::string Use(const std::string& name, std::optional<std::string> value = {}) {
    return App().UseOption("Event Seasons", name, std::move(value));
  }
  IEventSeasonModel& Seasons() { return Resolve<IEventSeasonModel>(); }
};

TEST_F(EventSeasonOptionsTest, AStagedSeasonMustRiseThroughItsTimesAndIsThenStoredAsTheServerWouldSend) {
  // The loaded savegame must not hold season 7 already, or the check that nothing was staged would
  // fail.
  Use("SeasonID", "7");
  EXPECT_EQ(Use("SeasonName"), "Quartz Season");
  Use("AnnouncedIn", "30");
  // Equal to the announcement's offset: the times must strictly rise, so 30 after 30 is refused.
  Use("StartsIn", "30");
  Use("EndsIn", "90");
  Use("AutoCollectIn", "120");
  Play("expect-error \"The event season cannot start (30) before it's been announced 30.\"");
  Use("SendEventSeasonInfo");
  Wait(1);
  auto& pool = Resolve<IEventSeasonPersistencePool>();
  EXPECT_FALSE(pool.ContainsEventSeason(7)) << "offsets that do not rise are only logged";

  // Announced ten seconds ago, starting in five, a day long and collected a day later.
  Use("BeforeSeasonStart");
  EXPECT_EQ(Use("StartsIn"), "5");
  // Five seconds to the start, a day of season and a day until collection make 172805.
  EXPECT_EQ(Use("AutoCollectIn"), std::to_string(5 + 2 * 86400));
  Wait(1);
  ASSERT_TRUE(pool.ContainsEventSeason(7));
  const IEventSeasonPersistence& staged = pool.GetEventSeason(7);
  // From ten seconds ago to five seconds ahead is 15 seconds.
  EXPECT_EQ(staged.StartTime().Value() - staged.AnnouncementTime().Value(), TimeSpan::FromSeconds(15));
  EXPECT_EQ(staged.AutoCollectTime().Value() - staged.EndTime().Value(), TimeSpan::FromDays(1));
}

TEST_F(EventSeasonOptionsTest, ExperienceIsReadFromAndWrittenToTheLatestSeason) {
  IEventSeasonPersistence& season = *Seasons().LatestEventSeason().Value();
  // Set on the stored season directly, so the answer of 40 shows that the option reads that same
  // value.
  season.ExperiencePoints().Set(40);
  EXPECT_EQ(Use("ExperiencePoints"), "40");
  EXPECT_EQ(Use("ExperiencePoints", "310"), "310");
  EXPECT_EQ(season.ExperiencePoints().Value(), 310);
}

}  // namespace
}  // namespace lw
