#include "standins/backend/lucky_games.h"

#include "support/server_state_fixture.h"
#include "support/standin_session.h"

namespace lw {
namespace {

class StandInLuckyGames : public BackendFixture {
 protected:
  // The shipped schedule opens no first windows; these tests open them for two weeks.
  void Start(Json schedule = Json::Object()) {
    // Added only when missing, so that a test can stage its own number, such as 0.
    if (!schedule.Has("LuckyGames")) schedule.Set("LuckyGames", Json::Object({{"FirstWindowDays", 14}}));
    Stage(schedule);
    HandleLuckyGameCalls(*server_, *serverState_);
  }
  Json Ask() {
    const HttpRequest request = InSessionOf(
        *server_, "player-1",
        {.Method = "POST",
         .Url = std::string(StandInBackend::Url) + "/getInitialState",
         .Body = Json::Object({{"Player", "player-1"}, {"Revision", 1}, {"Argument", Json::Object()}}).ToString()});
    return Json::Parse(server_->Answer(request)->Body).At("Result");
  }
  // The answer holds an object and, inside it, a list of the same name. The result refers into the
  // answer, which must outlive it. The typed zero makes it an index, since a bare 0 could also
  // pass for a null string.
  static const Json& First(const Json& answer, const char* list) { return answer.At(list).At(list).At(size_t{0}); }
};

TEST_F(StandInLuckyGames, WheelAndDrawOneOpenForTwoWeeksFromTheFirstAnswerAlsoAfterARestart) {
  Start();
  const Json first = Ask();
  EXPECT_EQ(First(first, "LuckyWheels").At("Id").AsDouble(), 1);
  EXPECT_EQ(First(first, "LuckyWheels").At("RemainingSecondsToStart").AsDouble(), 0);
  EXPECT_EQ(First(first, "LuckyWheels").At("RemainingSecondsToEnd").AsDouble(), 14 * 86400);

  Clock::UseVirtual(Begin + TimeSpan::FromDays(2));
  server_ = std::make_unique<StandInBackend>(network_, serverLog_);  // the state file keeps the first answer's day
  serverState_ = std::make_unique<StandInServerState>(*server_);
  HandleLuckyGameCalls(*server_, *serverState_);
  const Json later = Ask();
  EXPECT_EQ(First(later, "LuckyDraws").At("Id").AsDouble(), 1);
  // Opened two days ago, with 14 - 2 = 12 days left; a window counted afresh from the restart
  // would give 0 and 14.
  EXPECT_EQ(First(later, "LuckyDraws").At("RemainingSecondsToStart").AsDouble(), -2 * 86400);
  EXPECT_EQ(First(later, "LuckyDraws").At("RemainingSecondsToEnd").AsDouble(), 12 * 86400);
}

TEST_F(StandInLuckyGames, StagedWindowsGoInsteadOfTheFirstOnes) {
  Start(Json::Object(
      {{"ServerState", Json::Object({{"LuckyWheels", Json::Array({Json::Object(
                                                         {{"Id", 2}, {"Start", In(3600)}, {"End", In(7200)}})})}})}}));
  const Json answer = Ask();
  ASSERT_EQ(answer.At("LuckyWheels").At("LuckyWheels").Size(), 1u);
  EXPECT_EQ(First(answer, "LuckyWheels").At("Id").AsDouble(), 2);
  EXPECT_EQ(First(answer, "LuckyWheels").At("RemainingSecondsToStart").AsDouble(), 3600);
  // Staging wheels replaces the first wheel window alone; the draws keep theirs.
  EXPECT_EQ(First(answer, "LuckyDraws").At("Id").AsDouble(), 1);
}

TEST_F(StandInLuckyGames, NoFirstWindowsWhileTheScheduleOpensNone) {
  Start(Json::Object({{"LuckyGames", Json::Object({{"FirstWindowDays", 0}})}}));
  const Json answer = Ask();
  EXPECT_EQ(answer.At("LuckyWheels").At("LuckyWheels").Size(), 0u);
  EXPECT_EQ(answer.At("LuckyDraws").At("LuckyDraws").Size(), 0u);
}

}  // namespace
}  // namespace lw
