#include "backend/features/statistics.h"
#include "support/server_state_fixture.h"

namespace lw {
namespace {

class StatisticsTest : public BackendFixture {
 protected:
  StatisticsTest() {
    Stage(Json::Object());
    connection_ = std::make_unique<LogAndTimeoutStatisticsConnection>(*client_, analytics_, log_, owner_);
    backend_ = std::make_unique<StatisticsBackend>(*connection_, login_, owner_, summary_);
  }

  // Whether the stream failed with an argument error, and not with the authentication error.
  bool Refused(const Observable<Unit>& stream) {
    std::optional<Failure> failure;
    stream.Subscribe(
        owner_, [] {}, [&failure](const Failure& error) { failure = error; });
    return failure && failure->Is<ArgumentError>();
  }

  PlayerStatisticsService summary_;
  std::unique_ptr<LogAndTimeoutStatisticsConnection> connection_;
  std::unique_ptr<StatisticsBackend> backend_;
};

// The service refuses each heartbeat, which ends its call without a value. The next tick has to send again.
TEST_F(StatisticsTest, AHeartbeatThatEndsEmptyDoesNotStopTheNextOnes) {
  LogIn();
  client_->Player.clear();
  RunSeconds(95);
  EXPECT_EQ(client_->CallsOf("writePlayerEvent"), 3);
}

// An answer that comes after the time-out is dropped, and the next tick sends again. The log has one line for a run of
// heartbeats given up, and one when a heartbeat is answered in time again.
TEST_F(StatisticsTest, HeartbeatsThatTimeOutSaySoOncePerOutage) {
  client_->Delays["writePlayerEvent"] = 25;
  LogIn();
  RunSeconds(75);
  EXPECT_EQ(client_->CallsOf("writePlayerEvent"), 2);
  const auto linesWith = [this](std::string_view text) {
    return std::ranges::count_if(log_.Lines,
                                 [text](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_EQ(linesWith("The heartbeat had no answer within 10 seconds, and is given up"), 1)
      << testing::PrintToString(log_.Lines);
  client_->Delays["writePlayerEvent"] = 0;
  RunSeconds(60);
  EXPECT_EQ(linesWith("The heartbeat is answered in time again"), 1) << testing::PrintToString(log_.Lines);
  client_->Delays["writePlayerEvent"] = 25;
  RunSeconds(60);
  EXPECT_EQ(linesWith("The heartbeat had no answer within 10 seconds"), 2) << testing::PrintToString(log_.Lines);
}

TEST_F(StatisticsTest, NoHeartbeatWhileLoggedOutAndOneAtOnceOnLoginAfterTheFirstTick) {
  RunSeconds(45);
  EXPECT_EQ(client_->CallsOf("writePlayerEvent"), 0);
  LogIn();
  RunFrames(1);
  EXPECT_EQ(client_->CallsOf("writePlayerEvent"), 1);
}

TEST_F(StatisticsTest, ValuesOutOfRangeFailTheirStreams) {
  EXPECT_FALSE(Refused(backend_->UpdateMineStatistics(100, 30)));
  EXPECT_TRUE(Refused(backend_->UpdateMineStatistics(101, 0)));
  EXPECT_TRUE(Refused(backend_->UpdateMineStatistics(-1, 0)));
  EXPECT_TRUE(Refused(backend_->UpdateMineStatistics(5, 31)));
  EXPECT_FALSE(Refused(backend_->UpdateEventMineStatistics(1000, 30)));
  EXPECT_TRUE(Refused(backend_->UpdateEventMineStatistics(1001, 0)));
  EXPECT_TRUE(Refused(backend_->UpdatePlayerLevel(-1)));
  std::optional<Failure> loggedOut;
  backend_->UpdatePlayerLevel(0).Subscribe(
      owner_, [] {}, [&loggedOut](const Failure& error) { loggedOut = error; });
  EXPECT_TRUE(loggedOut && loggedOut->Is<BackendAuthenticationException>());
}

TEST_F(StatisticsTest, TheSummaryGoesOutWhenItChangesAtMostOnceInThirtySeconds) {
  summary_.SetStatistics({.HighestUnlockedMine = 1});
  LogIn();
  RunFrames(2);
  EXPECT_EQ(client_->CallsOf("updatePlayerStatistics"), 1);
  summary_.SetStatistics({.HighestUnlockedMine = 1});  // the same: neither published nor sent
  summary_.SetStatistics({.HighestUnlockedMine = 2});
  summary_.SetStatistics({.HighestUnlockedMine = 3});
  RunSeconds(10);
  EXPECT_EQ(client_->CallsOf("updatePlayerStatistics"), 1);
  RunSeconds(25);
  EXPECT_EQ(client_->CallsOf("updatePlayerStatistics"), 2);
  EXPECT_EQ(server_->State("Statistics").At("player-1").At("updatePlayerStatistics").At("HighestUnlockedMine"), 3);
}

}  // namespace
}  // namespace lw
