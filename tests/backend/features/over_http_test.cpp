#include <unistd.h>

#include "backend/connections/backend_config.h"
#include "backend/connections/http_backend_client.h"
#include "backend/features/initial_server_state_service.h"
#include "backend/features/item_tickets.h"
#include "engine/http/curl_http_client.h"
#include "support/server_state_fixture.h"
#include "support/standin_backend_server.h"

namespace lw {
namespace {

// The real client over a socket, against the stand-in's handlers: the server state after login, and a ticket redeemed.
class ServerStateOverHttp : public BackendFixture {
 protected:
  ServerStateOverHttp() {
    Stage(Json::Object(
        {{"ServerState",
          Json::Object(
              {{"AbTest", Json::Object({{"AbTestName", "Spring"}, {"AbTestGroup", "B"}, {"End", In(600)}})},
               {"ItemTickets", Json::Array({Json::Object({{"TicketId", "welcome"}, {"Items", Json::Array()}})})},
               {"BlockedVersions", "-2"}})}}));
    loopback_ = std::make_unique<StandInBackendServer>(*server_);
    http_ = std::make_unique<HttpBackendClient>(curl_, loopback_->Url(), network_, revision_,
                                                Lazy<ILoginProvider>([this]() -> ILoginProvider& { return login_; }),
                                                owner_);
    stateConnection_ = std::make_unique<InitialServerStateConnection>(*http_, analytics_, log_);
    state_ = std::make_unique<InitialServerState>(login_, *stateConnection_, build_, owner_, log_);
    useMines_ = [this](const RecordList<MineSavegame>* mines) { state_->UseMines(mines); };
    ticketConnection_ = std::make_unique<ItemTicketConnection>(*http_, analytics_, log_, owner_);
    tickets_ = std::make_unique<ItemTicketBackend>(*ticketConnection_, login_, *state_, owner_, log_);
    state_->Initialize();
  }
  // Its services registered in `owner_`, which outlives them.
  ~ServerStateOverHttp() override { owner_.Dispose(); }

  // Runs frames and serves the socket until `done` holds.
  template <class F>
  void Until(F done) {
    for (int i = 0; i < 5'000 && !done(); ++i) {
      RunFrames();
      loopback_->Poll();
      usleep(1000);
    }
    ASSERT_TRUE(done()) << "still waiting for the server";
  }

  CurlHttpClient curl_;
  CurrentVersion version_;
  CloudScriptRevisionProvider revision_{version_};
  std::unique_ptr<StandInBackendServer> loopback_;
  std::unique_ptr<HttpBackendClient> http_;
  std::unique_ptr<InitialServerStateConnection> stateConnection_;
  std::unique_ptr<InitialServerState> state_;
  std::unique_ptr<ItemTicketConnection> ticketConnection_;
  std::unique_ptr<ItemTicketBackend> tickets_;
};

TEST_F(ServerStateOverHttp, GetsTheStateAfterLoginAndRedeemsATicket) {
  LogIn();
  Until([this] { return state_->IsInitialized().Value(); });
  ASSERT_TRUE(state_->AbTestGroup().Value());
  EXPECT_EQ(state_->AbTestGroup().Value()->AbTestName, "Spring");
  EXPECT_NEAR(state_->AbTestGroup().Value()->SecondsRemaining, 600, 1);
  EXPECT_EQ(state_->VersionBlocking().Value()->BlockedVersions, "-2");
  ASSERT_EQ(tickets_->ItemTickets().Value().size(), 1u);

  const Json sent = Json::Parse(loopback_->Requests.at(0).Body);
  EXPECT_EQ(loopback_->Requests.at(0).Url, "/getInitialState");
  EXPECT_EQ(sent.At("Player"), "player-1");
  EXPECT_EQ(sent.At("Argument"),
            Json::Object({{"Platform", "Desktop"}, {"ExcludedFromAbTest", false}, {"Version", "3.11.2"}}));

  bool redeemed = false;
  tickets_->RedeemItemTickets({"welcome"}).Then(owner_, [&redeemed] { redeemed = true; });
  Until([&redeemed] { return redeemed; });
  EXPECT_TRUE(tickets_->ItemTickets().Value().empty());
  EXPECT_EQ(server_->State("ItemTickets").At("player-1").At("Redeemed"), Json::Array({"welcome"}));
  EXPECT_TRUE(log_.Lines.empty());
}

TEST_F(ServerStateOverHttp, AnAnswerOfTheWrongShapeGivesOneLineAndChangesNothing) {
  loopback_->Override = [](const HttpRequest&) {
    return LoopbackServer::Http(200, R"({"Result": ["rubbish"], "Logs": []})");
  };
  LogIn();
  Until([this] { return !log_.Lines.empty(); });
  for (int i = 0; i < 50; ++i) {
    RunFrames();
    loopback_->Poll();
  }
  EXPECT_EQ(loopback_->Requests.size(), 1u);
  EXPECT_EQ(log_.Lines.size(), 1u);
  EXPECT_FALSE(state_->IsInitialized().Value());
  EXPECT_TRUE(tickets_->ItemTickets().Value().empty());
}

}  // namespace
}  // namespace lw
