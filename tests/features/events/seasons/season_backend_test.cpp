/*
 * Checks how season answers from the server become the list of seasons that the game sees. An
 * answer reaches the backend through the shared server state or through a direct request, passes
 * the sanitizer and is then merged into the list by season id. Rewards, looks and the connection
 * are fakes, and the clock is virtual, so the times worked out from the server's seconds can be
 * compared exactly.
 */
#include "features/events/seasons/season_backend.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/clock/clock.h"
#include "engine/core/disposable.h"
#include "engine/reactive/subject.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"

namespace lw {
namespace {

const DateTime Now = DateTime::FromCivil(2026, 1, 5, 10);

// Seasons 1 to 3 have premium rows; 4 has free rows alone.
struct FakeSeasonRewards final : IEventSeasonRewardsImporter {
  // Leaves out 4, although HasSeason() knows it: the sanitizer has to drop such a season.
  std::vector<int> SupportedSeasonIds() const override { return {1, 2, 3}; }
  const std::vector<EventSeasonReward>& GetRewardsForSeason(int, bool) const override { return none; }
  int GetMaxLevel(int) const override { return 30; }
  bool HasSeason(int seasonId) const override { return seasonId >= 1 && seasonId <= 4; }
  bool IsPremiumReward(int, int) const override { return false; }
  // Handed out by reference, so it has to live as long as the fake.
  std::vector<EventSeasonReward> none;
};

// Season 3 lacks its look.
struct FakeSeasonBundles final : IEventSeasonBundles {
  bool HasBundleConfig(int seasonId) const override { return seasonId != 3; }
};

struct FakeSeasonConnection final : IEventSeasonConnection {
  Observable<GetEventSeasonsResult> GetEventSeasons() override { return Answers; }
  // The test answers by hand through this, once the backend has sent its request.
  Subject<GetEventSeasonsResult> Answers;
};

// Times are seconds from the moment of the answer; a negative one lies in the past.
EventSeasonDto Season(int id, int announcement, int start, int end, int collect) {
  return {.Id = id,
          .SecondsRemainingToAnnouncement = announcement,
          .SecondsRemainingToStart = start,
          .SecondsRemainingToEnd = end,
          .SecondsRemainingToCollect = collect};
}

class SeasonBackend : public testing::Test {
 protected:
  SeasonBackend() {
    // Set before the backend starts and not moved by the tests, so an answer and its check fall on
    // the same time.
    Clock::UseVirtual(Now);
    backend_.Initialize();
  }

  // Notifies by force, since some tests send the same schedule again and expect it to be handled
  // again.
  void Answer(std::vector<EventSeasonDto> seasons) {
    server_.Seasons.SetValueAndForceNotify(GetEventSeasonsResult{.Seasons = std::move(seasons)});
  }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const EventSeasonData& season : backend_.Seasons()) ids.push_back(season.Id);
    return ids;
  }

  CompositeDisposable owner_;
  FakeServerState server_;
  FakeSeasonConnection connection_;
  FakeSeasonRewards rewards_;
  FakeSeasonBundles bundles_;
  LogLines log_;
  // The sanitizer and the backend take members above them by reference, so they are declared last.
  EventSeasonSanitizer sanitizer_{rewards_, bundles_, log_};
  EventSeasonBackend backend_{server_, connection_, sanitizer_, owner_};
};

TEST_F(SeasonBackend, KeepsOnlySeasonsWithAnIdOrderedTimesPremiumRowsAndALook) {
  struct Case {
    EventSeasonDto Given;
    bool Kept;
  };
  // Announcement may equal start but not follow it, start must lie before end and end before
  // collection: 0, 0, 100, 200 is kept, while 0, 100, 100, 200 and 0, 50, 100, 100 are not. The
  // rest fail by their id: 0 is no id, 4 has no premium rows, 3 has no look and 9 is unknown.
  for (const Case& given : {Case{Season(1, 0, 0, 100, 200), true}, Case{Season(1, -50, 0, 100, 200), true},
                            Case{Season(1, 10, 0, 100, 200), false}, Case{Season(1, 0, 100, 100, 200), false},
                            Case{Season(1, 0, 50, 100, 100), false}, Case{Season(0, 0, 0, 100, 200), false},
                            Case{Season(4, 0, 0, 100, 200), false}, Case{Season(3, 0, 0, 100, 200), false},
                            Case{Season(9, 0, 0, 100, 200), false}}) {
    SCOPED_TRACE(testing::Message() << given.Given.Id << ": " << given.Given.SecondsRemainingToAnnouncement << ", "
                                    << given.Given.SecondsRemainingToStart << ", " << given.Given.SecondsRemainingToEnd
                                    << ", " << given.Given.SecondsRemainingToCollect);
    EXPECT_EQ(sanitizer_.Sanitize(std::vector{given.Given}).size(), given.Kept ? 1u : 0u);
  }
}

TEST_F(SeasonBackend, LogsEachSeasonLeftOutOnceAcrossAnswers) {
  // Two bad seasons in three answers would make six lines if the sanitizer did not remember what
  // it has logged.
  for (int answer = 0; answer < 3; ++answer)
    Answer({Season(0, 0, 0, 1, 2), Season(3, 0, 0, 1, 2), Season(2, 0, 0, 1, 2)});
  EXPECT_EQ(Ids(), std::vector{2});
  ASSERT_EQ(log_.Lines.size(), 2u);
  EXPECT_NE(log_.Lines[0].find("event season 0"), std::string::npos);
  EXPECT_NE(log_.Lines[1].find("event season 3"), std::string::npos);
}

TEST_F(SeasonBackend, TurnsTheSecondsIntoLocalTimesOfTheAnswer) {
  Answer({Season(1, 3600, 7200, 10800, 14400)});
  // This is also the local time at which the answer was handled, so 3600 seconds make local + 1
  // hour.
  const DateTime local = Clock::LocalNow();
  ASSERT_EQ(backend_.Seasons().Count(), 1);
  const EventSeasonData& season = backend_.Seasons()[0];
  EXPECT_EQ(season.AnnouncementTime, local + TimeSpan::FromHours(1));
  EXPECT_EQ(season.StartTime, local + TimeSpan::FromHours(2));
  EXPECT_EQ(season.EndTime, local + TimeSpan::FromHours(3));
  EXPECT_EQ(season.AutoCollectTime, local + TimeSpan::FromHours(4));
}

TEST_F(SeasonBackend, ReplacesKnownSeasonsInPlaceRemovesThoseNoLongerSentAndAppendsNewOnes) {
  std::map<std::string, int> changes;
  backend_.Seasons().ObserveAdd().Subscribe(owner_, [&] { ++changes["add"]; });
  backend_.Seasons().ObserveReplace().Subscribe(owner_, [&] { ++changes["replace"]; });
  backend_.Seasons().ObserveRemove().Subscribe(owner_, [&] { ++changes["remove"]; });
  Answer({Season(1, 0, 0, 100, 200), Season(2, 0, 0, 100, 200)});
  Answer({Season(1, 0, 0, 100, 200), Season(2, 0, 0, 100, 200)});
  // The second answer equals the first, yet it replaces both entries; none is added again or
  // removed.
  EXPECT_EQ(changes, (std::map<std::string, int>{{"add", 2}, {"replace", 2}}));
  // A known season keeps its place whatever the order of the answer.
  Answer({Season(2, 0, 0, 500, 600), Season(1, 0, 0, 100, 200)});
  EXPECT_EQ(Ids(), (std::vector{1, 2}));
  // Season 1 is no longer sent, which makes the one removal, and season 2 moves up to the first
  // place.
  Answer({Season(2, 0, 0, 500, 600)});
  EXPECT_EQ(Ids(), std::vector{2});
  EXPECT_EQ(backend_.Seasons()[0].EndTime, Clock::LocalNow() + TimeSpan::FromSeconds(500));
  EXPECT_EQ(changes["remove"], 1);
}

TEST_F(SeasonBackend, AScheduleWithoutItsListEmptiesTheSeasonsAndNoScheduleChangesNothing) {
  Answer({Season(1, 0, 0, 100, 200)});
  // An empty optional is no schedule at all and leaves the list alone; a result without its list,
  // sent below, counts as a schedule with no seasons.
  server_.Seasons.SetValueAndForceNotify(std::nullopt);
  EXPECT_EQ(Ids(), std::vector{1});
  server_.Seasons.SetValueAndForceNotify(GetEventSeasonsResult{});
  EXPECT_TRUE(Ids().empty());
}

TEST_F(SeasonBackend, TheDirectRequestAppliesItsAnswerAndAFailureKeepsTheSchedule) {
  Answer({Season(1, 0, 0, 100, 200)});
  bool failed = false;
  // The request has to be under way before the connection fails. The failure reaches the handler,
  // and season 1, from the server state, stays.
  backend_.RequestCurrentSeasons().Handle(owner_, [&failed] { failed = true; });
  connection_.Answers.OnError(Failure(IoError("offline")));
  EXPECT_TRUE(failed);
  EXPECT_EQ(Ids(), std::vector{1});

  FakeSeasonConnection answering;
  // A second connection is needed because the first has ended in an error. Initialize() is not
  // called on this backend: the request alone fills its list.
  EventSeasonBackend direct{server_, answering, sanitizer_, owner_};
  bool resolved = false;
  direct.RequestCurrentSeasons().Then(owner_, [&resolved] { resolved = true; });
  answering.Answers.OnNext(GetEventSeasonsResult{.Seasons = std::vector{Season(2, 0, 0, 100, 200)}});
  EXPECT_TRUE(resolved);
  ASSERT_EQ(direct.Seasons().Count(), 1);
  EXPECT_EQ(direct.Seasons()[0].Id, 2);
}

TEST_F(SeasonBackend, ACheatedScheduleSkipsTheSanitizer) {
  // Id 0 would be dropped from a server's answer.
  backend_.CheatEventSeason(GetEventSeasonsResult{.Seasons = std::vector{Season(0, 0, 0, 1, 2)}});
  EXPECT_EQ(Ids(), std::vector{0});
}

}  // namespace
}  // namespace lw
