#include <unistd.h>

#include "backend/connections/backend_config.h"
#include "backend/connections/http_backend_client.h"
#include "backend/connections/session_ticket.h"
#include "backend/features/initial_server_state_service.h"
#include "backend/features/item_tickets.h"
#include "engine/http/curl_http_client.h"
#include "standins/backend/account.h"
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
    AddAccountHandlers(*server_);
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

  // Logs in as the game does, so that the login's session goes with the later calls; what was asked so far is
  // forgotten.
  void LogInOverHttp() {
    std::optional<std::string> id;
    http_->Call(owner_,
                {.Function = "loginWithDevice", .Argument = Json::Object({{"DeviceId", "a-device"}, {"Create", true}})},
                [&id](const BackendAnswer& answer) { id = answer.Result.At("PlayerId").AsString(); });
    Until([&id] { return id.has_value(); });
    login_.SetBackendId(*id);
    if (mines_.empty()) AddRecord(mines_)->MineNumber = 1;
    if (useMines_) useMines_(&mines_);
    loopback_->Requests.clear();
  }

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
  LogInOverHttp();
  Until([this] { return state_->IsInitialized().Value(); });
  ASSERT_TRUE(state_->AbTestGroup().Value());
  EXPECT_EQ(state_->AbTestGroup().Value()->AbTestName, "Spring");
  EXPECT_NEAR(state_->AbTestGroup().Value()->SecondsRemaining, 600, 1);
  EXPECT_EQ(state_->VersionBlocking().Value()->BlockedVersions, "-2");
  ASSERT_EQ(tickets_->ItemTickets().Value().size(), 1u);

  const Json sent = Json::Parse(loopback_->Requests.at(0).Body);
  EXPECT_EQ(loopback_->Requests.at(0).Url, "/getInitialState");
  EXPECT_EQ(sent.At("Player"), "1D000001");
  EXPECT_EQ(sent.At("Argument"),
            Json::Object({{"Platform", "Desktop"}, {"ExcludedFromAbTest", false}, {"Version", "3.11.2"}}));

  bool redeemed = false;
  tickets_->RedeemItemTickets({"welcome"}).Then(owner_, [&redeemed] { redeemed = true; });
  Until([&redeemed] { return redeemed; });
  EXPECT_TRUE(tickets_->ItemTickets().Value().empty());
  EXPECT_EQ(server_->State("ItemTickets").At("1D000001").At("Redeemed"), Json::Array({"welcome"}));
  EXPECT_TRUE(log_.Lines.empty());
}

TEST_F(ServerStateOverHttp, AnAnswerOfTheWrongShapeGivesOneLineAndChangesNothing) {
  LogInOverHttp();
  loopback_->Override = [](const HttpRequest&) {
    return LoopbackServer::Http(200, R"({"Result": ["rubbish"], "Logs": []})");
  };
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

// Every call after the login carries its session's ticket; the server refuses one without a valid ticket, and the
// game logs in again once and sends the call again. The ticket is in no line that the game writes.
TEST_F(ServerStateOverHttp, ACallWithoutAValidSessionIsRefusedAndTheGameLogsInAgainOnce) {
  for (const char* guessed : {"", "0123456789abcdef0123456789abcdef"}) {
    HttpRequest stranger{.Method = "POST",
                         .Url = std::string(StandInBackend::Url) + "/getInitialState",
                         .Body = R"({"Player": "1D000001", "Revision": 1, "Argument": {}})"};
    if (*guessed) stranger.Headers[SessionTicketHeader] = guessed;
    EXPECT_EQ(server_->Answer(stranger)->Status, 401) << guessed;
  }

  LogInOverHttp();
  Until([this] { return state_->IsInitialized().Value(); });
  ASSERT_NE(loopback_->Requests.at(0).Headers.Find(SessionTicketHeader), nullptr);
  const std::string ticket = *loopback_->Requests.at(0).Headers.Find(SessionTicketHeader);
  EXPECT_EQ(ticket.size(), 32u);

  // The server forgets the session once: the game logs in again, and the call goes through with the new one.
  bool refused = false;
  loopback_->Override = [&refused, this](const HttpRequest& request) -> LoopbackServer::Reply {
    if (request.Url == "/getInitialState" && !std::exchange(refused, true))
      return LoopbackServer::Http(401, R"({"Error": "No valid session goes with the call"})");
    const std::optional<HttpResponse> response = server_->Answer(request);
    return LoopbackServer::Http(response->Status, response->Body);
  };
  loopback_->Requests.clear();
  state_->ForceInitializeCall();
  Until([this] { return loopback_->Requests.size() >= 3; });
  for (int i = 0; i < 20; ++i) {
    RunFrames();
    loopback_->Poll();
  }
  std::vector<std::string> asked;
  for (const HttpRequest& request : loopback_->Requests) asked.push_back(request.Url);
  EXPECT_EQ(asked, (std::vector<std::string>{"/getInitialState", "/loginWithDevice", "/getInitialState"}));
  EXPECT_EQ(loopback_->Requests.size(), 3u);
  EXPECT_NE(*loopback_->Requests.at(2).Headers.Find(SessionTicketHeader), ticket);
  for (const std::string& line : log_.Lines) EXPECT_EQ(line.find(ticket), std::string::npos) << line;
}

}  // namespace
}  // namespace lw
