#include <unistd.h>

#include <map>
#include <set>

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
                                                log_, owner_);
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

// A member that no record reads costs nothing, however it is damaged, and a value that does not read costs that value:
// the state reads all the same.
TEST_F(ServerStateOverHttp, DamageInAnAnswerCostsOnlyWhatItDamages) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const std::string damage = R"("Unread": 1e400, "Deep": )" + deep + R"(, "Broken": [1,], "More": 6.,)";
  loopback_->Override = [this, damage](const HttpRequest& request) {
    std::string body = server_->Answer(request)->Body;
    if (request.Url == "/getInitialState") body.insert(body.find('{', body.find("\"Result\"")) + 1, damage);
    return LoopbackServer::Http(200, body);
  };
  LogInOverHttp();
  Until([this] { return state_->IsInitialized().Value(); });
  ASSERT_TRUE(state_->AbTestGroup().Value());
  EXPECT_EQ(state_->AbTestGroup().Value()->AbTestName, "Spring");
  EXPECT_EQ(state_->VersionBlocking().Value()->BlockedVersions, "-2");
  EXPECT_EQ(tickets_->ItemTickets().Value().size(), 1u);
}

// `count` entries of a list, each `entry`.
std::string Many(size_t count, std::string_view entry) {
  std::string list;
  list.reserve(count * (entry.size() + 1));
  for (size_t i = 0; i < count; ++i) list.append(i ? "," : "").append(entry);
  return list;
}

// The active event and the seasons stay raw JSON until their readers read them; of a hostile one the answer builds only
// what those readers look at, cutting a list at its bound as it is read and skipping an unknown member, however long.
// So each costs about what a short answer costs, though their texts are megabytes.
TEST_F(ServerStateOverHttp, AHostileEventOrScheduleIsBuiltOnlyAsFarAsItIsRead) {
  const std::string season = R"({"Id":5,"SecondsRemainingToEnd":60})";
  const struct {
    const char* Name;
    std::string Result;
    std::vector<std::string> Lines;
  } cases[] = {
      {"an unknown member of 2,000,000 zeros in the event",
       R"({"ActiveEvent":{"EventId":7,"Spare":[)" + Many(2'000'000, "0") + R"(]},"EventSeasons":{"Seasons":[)" +
           season + "]}}",
       {}},
      {"1,000,000 empty seasons and a badge order of 500,000",
       R"({"ActiveEvent":{"EventId":7,"BadgeOrder":[)" + Many(500'000, "3") + R"(]},"EventSeasons":{"Seasons":[)" +
           season + "," + Many(1'000'000, "{}") + "]}}",
       {"The answer of getInitialState left out /ActiveEvent/BadgeOrder: left out 499744 entries past the first 256",
        "The answer of getInitialState left out /EventSeasons/Seasons: left out 999873 entries past the first 128"}},
  };
  LogInOverHttp();
  Until([this] { return state_->IsInitialized().Value(); });
  std::optional<BackendCall> asked;
  http_->Calls().Subscribe(owner_, [&asked](const BackendCall& call) { asked = call; });
  int answers = 0;
  state_->EventSeasons().SkipLatestValueOnSubscribe().Subscribe(owner_, [&answers] { ++answers; });
  for (const auto& hostile : cases) {
    const std::string body = R"({"Result":)" + hostile.Result + R"(,"Logs":[]})";
    ASSERT_LT(body.size(), BackendConfig::MaxAnswerBytes) << hostile.Name;
    loopback_->Override = [&body](const HttpRequest&) { return LoopbackServer::Http(200, body); };
    log_.Lines.clear();
    const int before = answers;
    state_->ForceInitializeCall();
    Until([&] { return answers > before; });

    const auto& event = state_->ActiveEvent().Value();
    ASSERT_TRUE(event) << hostile.Name;
    EXPECT_EQ(event->EventId, 7);
    const auto& seasons = state_->EventSeasons().Value();
    ASSERT_TRUE(seasons && seasons->Seasons) << hostile.Name;
    EXPECT_EQ(seasons->Seasons->front().Id, 5);
    EXPECT_EQ(log_.Lines, hostile.Lines) << hostile.Name;
    // What the answer built: a few kilobytes of a text of megabytes.
    ASSERT_TRUE(asked && asked->Function == "getInitialState");
    const BackendAnswer built = HttpBackendClient::Interpret(*asked, {.Status = 200, .Body = body});
    EXPECT_LT(built.Result.ToString().size(), 2'000u) << hostile.Name;
  }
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

// An answer past the bound fails as it arrives, whether its length is announced or not, with one line; the server
// counts as reachable still. The stand-in's own transport gives such an answer up alike.
TEST_F(ServerStateOverHttp, AnAnswerPastTheBoundFailsAsItArrivesWithOneLine) {
  LogInOverHttp();
  const std::string longText(BackendConfig::MaxAnswerBytes, 'a');
  const std::string longBody = R"({"Result": {"Padding": ")" + longText + R"("}, "Logs": []})";
  const std::vector<LoopbackServer::Reply> replies{
      LoopbackServer::Http(200, longBody),
      // 300 MB announced, a little sent, and then silence: no waiting for the time-out.
      "HTTP/1.1 200 X\r\nContent-Length: 300000000\r\n\r\n{\"Result\": {\"Padding\": \"aaaa",
      // No length announced: the answer runs until the server hangs up.
      "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n" + longBody,
  };
  for (const LoopbackServer::Reply& reply : replies) {
    loopback_->Override = [&reply](const HttpRequest&) { return reply; };
    log_.Lines.clear();
    state_->ForceInitializeCall();
    Until([this] { return !log_.Lines.empty(); });
    EXPECT_EQ(log_.Lines.size(), 1u);
    EXPECT_NE(log_.Lines.at(0).find("longer than 4194304 bytes"), std::string::npos) << log_.Lines.at(0);
    EXPECT_FALSE(state_->IsInitialized().Value());
    EXPECT_TRUE(http_->CheckIfReachable());
  }

  const HttpRequest sent = loopback_->Requests.at(0);
  std::optional<HttpResponse> inProcess;
  for (const std::size_t bound : {std::size_t{10}, std::size_t{0}}) {
    HttpRequest request{.Method = "POST",
                        .Url = std::string(StandInBackend::Url) + sent.Url,
                        .Headers = sent.Headers,
                        .Body = sent.Body,
                        .MaxBodyBytes = bound};
    inProcess.reset();
    server_->Send(owner_, request, [&inProcess](const HttpResponse& response) { inProcess = response; });
    Until([&inProcess] { return inProcess.has_value(); });
    EXPECT_EQ(inProcess->IsTooLong, bound != 0);
    EXPECT_EQ(inProcess->Status, bound != 0 ? 0 : 200);
  }
}

// The server forgets every session at once: the calls that it refuses together share one new login, and each goes
// once more with its ticket. A server that refuses every call but the login ends each after its second refusal, still
// with one login for all.
TEST_F(ServerStateOverHttp, CallsRefusedTogetherShareOneLogin) {
  LogInOverHttp();
  Until([this] { return state_->IsInitialized().Value(); });
  const std::vector<std::string> functions{"getServerTime", "getSegmentedData", "getPlayerProfile",
                                           "getTimeLimitedOffers", "getExpeditionState"};
  for (const bool refusesAlways : {false, true}) {
    std::set<std::string> refused;
    loopback_->Override = [&](const HttpRequest& request) -> LoopbackServer::Reply {
      const std::string function = request.Url.substr(1);
      if (function != "loginWithDevice" && (refusesAlways || refused.insert(function).second))
        return LoopbackServer::Http(401, R"({"Error": "No valid session goes with the call"})");
      return LoopbackServer::Http(200, R"({"Result": {}, "Logs": []})");
    };
    loopback_->Requests.clear();
    std::vector<std::optional<BackendAnswer>> answers(functions.size());
    for (size_t i = 0; i < functions.size(); ++i)
      http_->Call(owner_, {.Function = functions[i]},
                  [&answers, i](const BackendAnswer& answer) { answers[i] = answer; });
    Until([&answers] { return std::ranges::all_of(answers, [](const auto& answer) { return answer.has_value(); }); });

    std::map<std::string, int> asked;
    for (const HttpRequest& request : loopback_->Requests) ++asked[request.Url.substr(1)];
    EXPECT_EQ(asked["loginWithDevice"], 1) << refusesAlways;
    for (size_t i = 0; i < functions.size(); ++i) {
      EXPECT_EQ(asked[functions[i]], 2) << functions[i];
      EXPECT_EQ(answers[i]->Error.has_value(), refusesAlways) << functions[i];
    }
  }
}

// A server that refuses every call but the login, also with the ticket of a fresh login: the game does not log in again
// for each call, but after pauses that grow, with one line for the outage and one when a call gets through again.
TEST_F(ServerStateOverHttp, AServerThatRefusesFreshSessionsIsLoggedInToAfterGrowingPauses) {
  LogInOverHttp();
  Until([this] { return state_->IsInitialized().Value(); });
  bool refusing = true;
  loopback_->Override = [&](const HttpRequest& request) -> LoopbackServer::Reply {
    if (request.Url != "/loginWithDevice" && refusing)
      return LoopbackServer::Http(401, R"({"Error": "No valid session goes with the call"})");
    const std::optional<HttpResponse> response = server_->Answer(request);
    return LoopbackServer::Http(response->Status, response->Body);
  };
  const auto callAndCountLogins = [this] {
    loopback_->Requests.clear();
    std::optional<BackendAnswer> answer;
    http_->Call(owner_, {.Function = "getServerTime"}, [&answer](const BackendAnswer& got) { answer = got; });
    Until([&answer] { return answer.has_value(); });
    return std::ranges::count_if(loopback_->Requests,
                                 [](const HttpRequest& request) { return request.Url == "/loginWithDevice"; });
  };
  log_.Lines.clear();
  // A call every 30 seconds for 20 minutes: logins after pauses of 30 s, 1, 2, 4 and 8 minutes.
  long logins = 0;
  for (int call = 0; call < 40; ++call) {
    logins += callAndCountLogins();
    RunSeconds(30);
  }
  EXPECT_GE(logins, 4);
  EXPECT_LE(logins, 6);
  const auto linesWith = [this](std::string_view text) {
    return std::ranges::count_if(log_.Lines,
                                 [text](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_EQ(linesWith("refuses the calls of a fresh login too"), 1);

  // Once a call gets through, the next refusal logs in again at once.
  refusing = false;
  EXPECT_EQ(callAndCountLogins(), 0);
  EXPECT_EQ(linesWith("takes the calls of the session again"), 1);
  refusing = true;
  EXPECT_EQ(callAndCountLogins(), 1);
}

}  // namespace
}  // namespace lw
