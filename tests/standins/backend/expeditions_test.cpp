#include "standins/backend/expeditions.h"

#include "support/server_state_fixture.h"
#include "support/standin_session.h"

namespace lw {
namespace {

class StandInExpeditions : public BackendFixture {
 protected:
  StandInExpeditions() {
    Stage(Json::Object());
    HandleExpeditionCalls(*server_, {1, 3001});
  }
  // The call's result, or its status for a refusal.
  Json Call(const std::string& function, Json argument = Json()) {
    const HttpRequest request = InSessionOf(
        *server_, "player-1",
        {.Method = "POST",
         .Url = std::string(StandInBackend::Url) + "/" + function,
         .Body = Json::Object({{"Player", "player-1"}, {"Revision", 1}, {"Argument", argument}}).ToString()});
    const HttpResponse response = *server_->Answer(request);
    if (response.Status != 200) return Json(response.Status);
    return Json::Parse(response.Body).At("Result");
  }
  Json Start(const Json& state, std::size_t ticket = 0) {
    const std::string id = state.At("ExpeditionTickets").At(ticket).At("TicketID").AsString();
    return Call("startExpedition", Json::Object({{"TicketId", id}, {"OldHash", ""}}));
  }
  static void Pass(double seconds) { Clock::UseVirtual(Clock::UtcNow() + TimeSpan::FromSeconds(seconds)); }
};

// A rarer ticket pays more: one more reward than its rarity, or two, so that a legendary one (whose last three
// rewards the game shows only by kind or not at all) still shows two in full.
TEST_F(StandInExpeditions, ThreeTicketsOfTheirRaritysDurationPayingMoreRewardsTheRarerTheyAre) {
  const Json state = Call("getExpeditionState");
  ASSERT_EQ(state.At("ExpeditionTickets").Size(), 3u);
  const std::int64_t seconds[] = {1800, 3600, 7200, 14400};
  for (std::size_t i = 0; i < 3; ++i) {
    const Json& ticket = state.At("ExpeditionTickets").At(i);
    // Rarity counts from 1, so rarity 1 lasts 1800 seconds and rarity 4 lasts 14400.
    EXPECT_EQ(ticket.At("Duration").AsInt64(), seconds[ticket.At("Rarity").AsInt() - 1]);
    const auto rarity = static_cast<std::size_t>(ticket.At("Rarity").AsInt());
    // Rarity 4 gives 5 or 6 rewards, and 5 less the three hidden ones leaves the two shown in
    // full.
    EXPECT_GE(ticket.At("Rewards").Size(), rarity + 1);
    EXPECT_LE(ticket.At("Rewards").Size(), rarity + 2);
  }
  EXPECT_EQ(state.At("MaxExpeditionsPerDay").AsInt(), 5);
}

TEST_F(StandInExpeditions, ACollectPaysOffTheEndedExpeditionOnceAndARepeatChangesNothing) {
  const Json started = Start(Call("getExpeditionState"));
  ASSERT_TRUE(started.At("ActiveExpedition").IsObject());
  EXPECT_EQ(Call("collectExpeditionRewards", Json(1)).AsInt(), 409);  // not yet over
  // Four hours is the longest duration, that of rarity 4, so the expedition is over whichever
  // ticket came first.
  Pass(4 * 3600);
  const Json collected = Call("collectExpeditionRewards", Json(1));
  EXPECT_TRUE(collected.At("ActiveExpedition").IsNull());
  const Json again = Call("collectExpeditionRewards", Json(1));
  EXPECT_TRUE(again.At("ActiveExpedition").IsNull());
  // An equal hash and a count still at 1 show that the repeat neither changed the tickets nor
  // counted as a start.
  EXPECT_EQ(again.At("ExpeditionTicketsHash").AsString(), collected.At("ExpeditionTicketsHash").AsString());
  EXPECT_EQ(again.At("ExpeditionsStartedToday").AsInt(), 1);
}

TEST_F(StandInExpeditions, OneRerollAndFiveStartsADayCountedAgainFromMidnight) {
  const Json first = Call("rerollAllExpeditionTickets");
  EXPECT_GT(first.At("SecondsRemainingToReroll").AsInt64(), 0);
  EXPECT_EQ(Call("rerollAllExpeditionTickets").AsInt(), 409);
  for (int i = 0; i < 5; ++i) {
    Start(Call("getExpeditionState"));
    // Ends the expedition without moving the test's clock, so that the five starts fall on one
    // day; the collect then clears the way for the next start.
    Call("fastForwardActiveExpedition");
    Call("collectExpeditionRewards", Json(i + 1));
  }
  EXPECT_EQ(Start(Call("getExpeditionState")).AsInt(), 409);

  // Goes one second beyond the reset, to land inside the new day and not on its edge.
  Pass(static_cast<double>(Call("getExpeditionState").At("SecondsRemainingToCapReset").AsInt64()) + 1);
  const Json nextDay = Call("getExpeditionState");
  EXPECT_EQ(nextDay.At("ExpeditionsStartedToday").AsInt(), 0);
  EXPECT_EQ(nextDay.At("SecondsRemainingToReroll").AsInt64(), 0);
  EXPECT_TRUE(Call("rerollAllExpeditionTickets").IsObject());
}

TEST_F(StandInExpeditions, TheTutorialTicketComesOnceAndLastsTwoMinutes) {
  // This call answers with the ticket list itself, not a state: the usual three with the tutorial
  // one in front. The repeat below still gives four.
  const Json tickets = Call("grantTutorialExpeditionTicket");
  ASSERT_EQ(tickets.Size(), 4u);
  EXPECT_TRUE(tickets.At(std::size_t{0}).At("IsTutorialTicket").AsBool());
  EXPECT_EQ(tickets.At(std::size_t{0}).At("Duration").AsInt64(), 120);
  EXPECT_EQ(Call("grantTutorialExpeditionTicket").Size(), 4u);
}

}  // namespace
}  // namespace lw
