#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_bus.h"
#include "backend/connections/backend_config.h"
#include "backend/connections/http_backend_client.h"
#include "backend/connections/login.h"
#include "backend/connections/player_data.h"
#include "backend/connections/request_ids.h"
#include "engine/files/files.h"
#include "engine/http/curl_http_client.h"
#include "engine/json/json_writer.h"
#include "engine/platform/platform.h"
#include "framework/platform/build_info.h"
#include "standins/backend/account.h"
#include "standins/backend/key_forge.h"
#include "standins/backend/player_data.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "standins/network.h"
#include "support/log_lines.h"
#include "support/standin_backend_server.h"
#include "support/standin_session.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Says that player 7 is logged in without any login having run. Both ids return the same property,
// so a test that set Id would change the two together.
struct FixedLogin final : ILoginProvider {
  ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const override { return Id; }
  ReadOnlyProperty<std::optional<std::string>> LatestBackendId() const override { return Id; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return ReadOnlyProperty<bool>::Constant(true); }
  ReactiveProperty<std::optional<std::string>> Id{std::optional<std::string>("7")};
};

// Drops each event, so that the connections, which need a bus to be built, can be tested without
// one.
struct NoAnalytics final : IAnalyticsBus {
  void Publish(const std::string&, Json) override {}
};

// The stand-in in a fresh data folder, as the game makes it.
class StandInFixture : public testing::Test {
 protected:
  StandInFixture() { Platform::Get().DataDir = folder_.Path(); }

  StandInBackend& StandIn() {
    if (!standIn_) {
      standIn_.emplace(network_, standInLog_);
      HandlePlayerDataCalls(*standIn_);
    }
    return *standIn_;
  }
  // A missing state file reads as empty text, so a test can compare the time before the first
  // write with later ones.
  std::string StoredText() const { return files::ReadIfExists(folder_.File(StandInBackend::StateFile)).value_or(""); }
  // The account that the platform's token logs in, made anew with `create`; null when there is none.
  Json PlatformLogin(const std::string& token, bool create) {
    const HttpRequest login{
        .Method = "POST",
        .Url = std::string(StandInBackend::Url) + "/loginWithPlatform",
        .Body = Json::Object({{"Player", ""},
                              {"Revision", 497},
                              {"Argument", Json::Object({{"PlatformToken", token}, {"Create", create}})}})
                    .ToString()};
    const Json result = Json::Parse(StandIn().Answer(login)->Body).At("Result");
    // With `create` false an unknown token gives null here, which is how the tests tell a lost
    // account from a kept one.
    return result.IsObject() && result.Has("PlayerId") ? result.At("PlayerId") : Json();
  }

  TemporaryFolder folder_;
  StandInNetwork network_;
  LogLines standInLog_;
  // Declared last, so it is destroyed first, while the folder, the network and the log it was
  // built with are still there.
  std::optional<StandInBackend> standIn_;
};

// The real client over a socket, against the stand-in's handler.
class BackendOverHttp : public StandInFixture {
 protected:
  BackendOverHttp() {
    // Short, so that the case without a reply ends soon. It must stay well below the 5 seconds or
    // more that Await waits, or a timeout would look like a call that hangs.
    client_.TimeoutSeconds = 0.3;
    LogIn();
  }
  // What the client registered goes before the client does.
  ~BackendOverHttp() override { owner_.Dispose(); }

  // Turns the client's frames and the server's socket by hand on the test's own thread until the
  // stream ends. Gives the last value, or nothing when the stream failed or completed without one,
  // so an empty result means a failure only where the stream would otherwise bring a value.
  template <class T>
  std::optional<T> Await(const Observable<T>& stream) {
    std::optional<T> value;
    bool ended = false;
    stream.Subscribe(
        owner_, [&value](const T& result) { value = result; }, [&ended](const Failure&) { ended = true; },
        [&ended] { ended = true; });
    // Each turn sleeps a millisecond, so 5,000 turns give a call at least about 5 seconds; a call
    // still open after that fails the test instead of hanging it.
    for (int i = 0; i < 5'000 && !ended; ++i) {
      RunFrames();
      server_.Poll();
      usleep(1000);
    }
    EXPECT_TRUE(ended) << "the call is still waiting";
    return value;
  }

  // The client logs in as the game does, so that its calls carry the session's ticket; what was asked so far is
  // forgotten.
  void LogIn() {
    // The same player that FixedLogin reports, so that the session's ticket and the player named
    // in each body agree.
    HandleLoginOf(StandIn(), "7");
    bool done = false;
    client_.Call(owner_, {.Function = "loginWithDevice"}, [&done](const BackendAnswer&) { done = true; });
    for (int i = 0; i < 5'000 && !done; ++i) {
      RunFrames();
      server_.Poll();
      usleep(1000);
    }
    server_.Requests.clear();
  }

  // The base class is complete by the time this member is initialised, so the data folder is
  // already set when StandIn() builds the backend here.
  StandInBackendServer server_{StandIn()};
  CurlHttpClient curl_;
  FixedLogin login_;
  CurrentVersion version_;
  CloudScriptRevisionProvider revision_{version_};
  CompositeDisposable owner_;
  // Members are initialised in the order of their declaration, so the transport, the server, the
  // revision and the owner have to stand above the client. That order also destroys owner_ after
  // the client, which is why the destructor disposes it by hand.
  HttpBackendClient client_{curl_,
                            server_.Url(),
                            network_,
                            revision_,
                            Lazy<ILoginProvider>([this]() -> ILoginProvider& { return login_; }),
                            standInLog_,
                            owner_};
  NoAnalytics analytics_;
  LogLines log_;
  ToolingConnection tooling_{client_, analytics_, log_};
  UserDataConnection userData_{client_, analytics_, log_};
};

TEST_F(BackendOverHttp, CallsAFunctionOverASocket) {
  std::optional<std::string> stored;
  userData_.UpdateDisplayName(owner_, "Ada").Then(owner_, [&](const std::string& name) { stored = name; });
  Await(Observable<Unit>::Empty());
  for (int i = 0; i < 5'000 && !stored; ++i) {
    RunFrames();
    server_.Poll();
    usleep(1000);
  }
  // The name comes back padded with spaces to 25 characters: 3 letters and 22 spaces. The body
  // compared below holds the same padded text, so the padding is there when the request is sent,
  // not added by the answer.
  EXPECT_EQ(stored, "Ada" + std::string(22, ' '));
  ASSERT_EQ(server_.Requests.size(), 1U);

  const HttpRequest& sent = server_.Requests.at(0);
  EXPECT_EQ(sent.Method, "POST");
  EXPECT_EQ(sent.Url, "/updateDisplayName");
  EXPECT_EQ(Json::Parse(sent.Body), Json::Object({{"Player", "7"},
                                                  {"Revision", BackendConfig::DefaultCloudScriptDebugVersion},
                                                  {"Argument", Json::Object({{"DisplayName", *stored}})}}));
  EXPECT_NE(StoredText().find(*stored), std::string::npos);
  EXPECT_TRUE(log_.Lines.empty());
}

TEST_F(BackendOverHttp, GivesOneLineForEachBadAnswerAndEndsTheCall) {
  struct Case {
    const char* Name;
    LoopbackServer::Reply Reply;
  };
  // The cases go from the transport inwards: no reply at all, which ends by the client's timeout,
  // then error statuses, a body that does not parse, JSON without the answer's fields, and results
  // that are well formed but whose Time is a number or has a year of five digits.
  const std::vector<Case> cases{
      {"silent", std::nullopt},
      {"500", LoopbackServer::Http(500, R"({"Error": "the server fell over"})")},
      {"401", LoopbackServer::Http(401, "who are you")},
      {"not JSON", LoopbackServer::Http(200, "<html>")},
      {"no answer's shape", LoopbackServer::Http(200, R"({"Answer": 1})")},
      {"a result of the wrong shape", LoopbackServer::Http(200, R"({"Result": {"Time": 12}, "Logs": []})")},
      {"a time that is no date", LoopbackServer::Http(200, R"({"Result": {"Time": "10000-01-01T00:00:00Z"}})")},
  };
  const std::string before = StoredText();
  for (const Case& test : cases) {
    server_.Override = [&test](const HttpRequest&) { return test.Reply; };
    log_.Lines.clear();
    EXPECT_FALSE(Await(tooling_.GetServerTime())) << test.Name;
    EXPECT_EQ(log_.Lines.size(), 1U) << test.Name;
  }
  EXPECT_EQ(StoredText(), before);
}

// Reachability belongs to each client: one starts out reachable, turns unreachable when a call
// gets no HTTP answer, and turns back by a probe of its own, without a new call from the test.
TEST_F(BackendOverHttp, FindsTheServerGoneUntilAProbeGetsThrough) {
  CompositeDisposable clients;  // ends before they do
  // Points at a loopback port on which nothing is expected to listen, so that the connection
  // itself fails and no HTTP answer comes.
  HttpBackendClient lost{curl_,
                         "http://127.0.0.1:1",
                         network_,
                         revision_,
                         Lazy<ILoginProvider>([this]() -> ILoginProvider& { return login_; }),
                         standInLog_,
                         clients};
  ToolingConnection connection{lost, analytics_, log_};
  EXPECT_TRUE(lost.CheckIfReachable());
  Await(connection.SetAdId("ad"));
  EXPECT_FALSE(lost.CheckIfReachable());

  server_.Override = [](const HttpRequest&) { return LoopbackServer::Http(404); };
  HttpBackendClient found{curl_,
                          server_.Url(),
                          network_,
                          revision_,
                          Lazy<ILoginProvider>([this]() -> ILoginProvider& { return login_; }),
                          standInLog_,
                          clients};
  ToolingConnection probed{found, analytics_, log_};
  server_.Override = [](const HttpRequest&) { return std::optional<std::string>(""); };  // hangs up at once
  Await(probed.SetAdId("ad"));
  EXPECT_FALSE(found.CheckIfReachable());
  // Even an error status proves that a server is there, so a 405 is enough for the probe to count
  // as getting through.
  server_.Override = [](const HttpRequest&) { return LoopbackServer::Http(405); };
  // No call is made in this loop; it only lets time pass for the client's probe. It waits at least
  // about 15 seconds, longer than the other loops, because the probe comes in the client's own
  // time.
  for (int i = 0; i < 15'000 && !found.CheckIfReachable(); ++i) {
    RunFrames();
    server_.Poll();
    usleep(1000);
  }
  EXPECT_TRUE(found.CheckIfReachable());
  // The composite was declared before both clients and would be destroyed after them, so what they
  // registered has to be ended here, while they still exist.
  clients.Dispose();
}

// Send brings its response through the callback in a later frame, and responses gathers them in
// order, so each step below looks at the next index. A status of 0 stands for a call that got no
// HTTP answer, unlike the 401 of a call without a player.
TEST_F(StandInFixture, AnswersInALaterFrameAndNotAtAllWhenCutOff) {
  CompositeDisposable owner;
  std::vector<HttpResponse> responses;
  const auto send = [&](bool hasPlayer) {
    const Json body = Json::Object({{"Player", hasPlayer ? "7" : ""}, {"Argument", nullptr}});
    StandIn().Send(owner,
                   InSessionOf(StandIn(), hasPlayer ? "7" : "",
                               {.Method = "POST", .Url = "local://backend/getServerTime", .Body = body.ToString()}),
                   [&](const HttpResponse& response) { responses.push_back(response); });
  };
  // The list must still be empty right after Send. A caller may therefore finish setting itself up
  // before its callback runs.
  send(true);
  EXPECT_TRUE(responses.empty());
  RunFrames(2);
  ASSERT_EQ(responses.size(), 1U);
  EXPECT_EQ(responses[0].Status, 200) << responses[0].Body;

  send(false);
  RunFrames(2);
  EXPECT_EQ(responses.at(1).Status, 401);

  network_.SetOnline(false);
  send(true);
  RunFrames(2);
  EXPECT_EQ(responses.at(2).Status, 0);
  // Back online before the mode changes, so that the next status of 0 is due to the mode alone.
  network_.SetOnline(true);

  StandIn().SetMode(StandInBackendMode::Down);
  send(true);
  RunFrames(2);
  EXPECT_EQ(responses.at(3).Status, 0);

  StandIn().SetMode(StandInBackendMode::Silent);
  // The timeout is 1 second: after 0.9 seconds there is still no fifth response, and after 1.1 it
  // has come. It is then read as TimedOut, so a timeout can be told from other failures.
  StandIn().Send(owner, {.Method = "POST", .Url = "local://backend/getServerTime", .TimeoutSeconds = 1},
                 [&](const HttpResponse& response) { responses.push_back(response); });
  RunSeconds(0.9);
  EXPECT_EQ(responses.size(), 4U);
  RunSeconds(0.2);
  ASSERT_EQ(responses.size(), 5U);
  EXPECT_EQ(HttpBackendClient::Interpret("getServerTime", responses[4]).Error->Kind, BackendFailure::TimedOut);
}

// Three answers in a row show the cycle: two that the client cannot read as an answer, then one
// that reads well but whose result is a text that no caller asked for. The test registers no
// handler for the function, as this mode does not need one.
TEST_F(StandInFixture, TalksRubbishOfEachKindInTurn) {
  StandIn().SetMode(StandInBackendMode::Rubbish);
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    const BackendAnswer answer = HttpBackendClient::Interpret("f", *StandIn().Answer({.Method = "POST", .Url = "/f"}));
    seen.push_back(answer.Error ? EnumName(answer.Error->Kind) : answer.Result.ToString());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Malformed", "Malformed", "\"rubbish\""}));
}

// The handler runs before the answer is dropped. The first call takes number 1 and returns
// nothing, so the count asked for directly is 2; a 1 would mean that the call had not run.
TEST_F(StandInFixture, CarriesOutACallWhoseAnswerItLoses) {
  StandIn().Handle("countUp", [this](const StandInRequest&) {
    StandIn().NextNumber("Calls");
    return StandInReply{};
  });
  StandIn().SetMode(StandInBackendMode::LosesAnswers);
  const Json body = Json::Object({{"Player", "7"}, {"Argument", nullptr}});
  EXPECT_FALSE(StandIn().Answer(
      InSessionOf(StandIn(), "7", {.Method = "POST", .Url = "local://backend/countUp", .Body = body.ToString()})));
  EXPECT_EQ(StandIn().NextNumber("Calls"), 2);
}

// Builds a call with the ticket of a session opened for the player. An empty requestId leaves the
// header out, which makes it a call without an id, not one whose id is empty.
HttpRequest CallOf(StandInBackend& server, const std::string& function, const std::string& player,
                   const std::string& requestId) {
  HttpRequest request = InSessionOf(server, player,
                                    {.Method = "POST",
                                     .Url = "local://backend/" + function,
                                     .Body = Json::Object({{"Player", player}, {"Argument", nullptr}}).ToString()});
  if (!requestId.empty()) request.Headers[RequestIdHeader] = requestId;
  return request;
}

// Only a ticket that a login gave lets a call through, and the call acts as the ticket's player whatever its body
// names: knowing or guessing another player's id is not enough to act as that player.
TEST_F(StandInFixture, ServesACallAsThePlayerOfItsSessionOnly) {
  StandIn().Handle("whoAmI", [](const StandInRequest& call) { return StandInReply{.Result = call.Player}; });
  const HttpRequest named = CallOf(StandIn(), "whoAmI", "8", "");
  HttpRequest withoutTicket = named;
  withoutTicket.Headers.Remove(SessionTicketHeader);
  HttpRequest guessed = named;
  guessed.Headers[SessionTicketHeader] = "0123456789abcdef0123456789abcdef";
  EXPECT_EQ(StandIn().Answer(withoutTicket)->Status, 401);
  EXPECT_EQ(StandIn().Answer(guessed)->Status, 401);

  HttpRequest othersTicket = named;
  // The body still names 8 while the ticket belongs to 7, and the result is 7: the ticket wins.
  othersTicket.Headers[SessionTicketHeader] = StandIn().OpenSession("7");
  EXPECT_EQ(HttpBackendClient::Interpret("whoAmI", *StandIn().Answer(othersTicket)).Result, Json("7"));
  EXPECT_EQ(HttpBackendClient::Interpret("whoAmI", *StandIn().Answer(named)).Result, Json("8"));
}

// One id is carried out once per player, also after its answer was lost and across restarts; a call without an id
// runs each time.
TEST_F(StandInFixture, CarriesOutOneRequestIdOnce) {
  // The result is the number of runs so far, so a repeated number shows that a remembered answer
  // was given and a new one that the handler ran.
  const auto countUp = [this](const StandInRequest&) { return StandInReply{.Result = StandIn().NextNumber("Calls")}; };
  StandIn().Handle("countUp", countUp);
  StandIn().SetMode(StandInBackendMode::LosesAnswers);
  EXPECT_FALSE(StandIn().Answer(CallOf(StandIn(), "countUp", "7", "a")));
  StandIn().SetMode(StandInBackendMode::Working);
  // The restart falls between the lost answer and the repeat, so the remembered answer for the id
  // can only come from the file.
  standIn_.reset();
  StandIn().Handle("countUp", countUp);

  const auto resultOf = [this](const std::string& player, const std::string& id) {
    return HttpBackendClient::Interpret("countUp", *StandIn().Answer(CallOf(StandIn(), "countUp", player, id))).Result;
  };
  // The lost call took number 1, so both repeats of id a give 1. The same id from player 8 is
  // another request and takes 2, and the two calls without an id take 3 and 4.
  EXPECT_EQ(resultOf("7", "a"), Json(1));
  EXPECT_EQ(resultOf("7", "a"), Json(1));
  EXPECT_EQ(resultOf("8", "a"), Json(2));
  EXPECT_EQ(resultOf("7", ""), Json(3));
  EXPECT_EQ(resultOf("7", ""), Json(4));

  // A failure of the server's own is not its answer: the same id asked again runs.
  bool failing = true;
  // The first run throws before it counts and the second counts. Id b then gives 5, the next
  // number after 4, so the refused attempt neither used up a number nor took the id.
  StandIn().Handle("countUp", [&](const StandInRequest& call) {
    if (std::exchange(failing, false)) throw StandInRefusal(503, "Unavailable");
    return countUp(call);
  });
  EXPECT_EQ(StandIn().Answer(CallOf(StandIn(), "countUp", "7", "b"))->Status, 503);
  EXPECT_EQ(resultOf("7", "b"), Json(5));
}

// What a call changes is written once, at its end: a handler that changes two parts leaves the file at the first
// state or the last, never between them.
TEST_F(StandInFixture, WritesACallsChangesInOneStep) {
  // Holds what the file says in the middle of the handler, after the counter has changed in
  // memory. It is empty, since no change was written before this call and this one's is not
  // written yet.
  std::vector<std::string> seenInTheFile;
  StandIn().Handle("openAccount", [this, &seenInTheFile](const StandInRequest&) {
    StandIn().NextNumber("Account");
    seenInTheFile.push_back(StoredText());
    StandIn().SetState("Accounts", Json::Array({1}));
    return StandInReply{};
  });
  StandIn().Answer(CallOf(StandIn(), "openAccount", "7", ""));
  EXPECT_EQ(seenInTheFile, std::vector<std::string>{""});
  // After a restart both changes must be there: the list, and the counter at 1, which makes the
  // next number 2.
  standIn_.reset();
  EXPECT_EQ(StandIn().State("Accounts"), Json::Array({1}));
  EXPECT_EQ(StandIn().NextNumber("Account"), 2);
}

// What the client tells the caller of an identified call: whether the server may have carried it out.
TEST_F(StandInFixture, TellsWhetherAnIdentifiedCallMayHaveRun) {
  StandIn().Handle("countUp", [this](const StandInRequest&) { return StandInReply{StandIn().NextNumber("Calls")}; });
  StandIn().Handle("refuse", [](const StandInRequest&) -> StandInReply { throw StandInRefusal(409, "No"); });
  FixedLogin login;
  CurrentVersion version;
  CloudScriptRevisionProvider revision{version};
  CompositeDisposable owner;
  HttpBackendClient client{StandIn(),
                           StandInBackend::Url,
                           network_,
                           revision,
                           Lazy<ILoginProvider>([&login]() -> ILoginProvider& { return login; }),
                           standInLog_,
                           owner};
  // Bounds the case of the silent server: it has to end well within the 10 seconds that the loop
  // below allows each call.
  client.TimeoutSeconds = 0.5;
  HandleLoginOf(StandIn(), "7");
  bool loggedIn = false;
  client.Call(owner, {.Function = "loginWithDevice"}, [&loggedIn](const BackendAnswer&) { loggedIn = true; });
  for (int i = 0; i < 10 && !loggedIn; ++i) RunSeconds(0.1);
  struct Case {
    StandInBackendMode Mode;
    const char* Function;
    RequestOutcome Outcome;
  };
  // NotRun is told only where the call surely did not reach the server. A timeout, a lost answer
  // and an unreadable one all give Unknown, although with LosesAnswers the handler did run: the
  // client cannot tell these apart and must not promise that asking again under a new id is
  // harmless.
  for (const auto& [mode, function, outcome] :
       {Case{StandInBackendMode::Working, "countUp", RequestOutcome::Ran},
        Case{StandInBackendMode::Working, "refuse", RequestOutcome::Refused},
        Case{StandInBackendMode::Down, "countUp", RequestOutcome::NotRun},
        Case{StandInBackendMode::Silent, "countUp", RequestOutcome::Unknown},
        Case{StandInBackendMode::LosesAnswers, "countUp", RequestOutcome::Unknown},
        Case{StandInBackendMode::Rubbish, "countUp", RequestOutcome::Unknown}}) {
    StandIn().SetMode(mode);
    // The id joins the mode and the function, as in WorkingcountUp, so that no two cases share
    // one. A shared id would be answered from the earlier case without a run. The client writes
    // the outcome into this shared object, which the test reads after the call.
    const auto request = std::make_shared<IdentifiedRequest>(IdentifiedRequest{.Id = EnumName(mode) + function});
    bool done = false;
    client.Call(owner, {.Function = function, .Request = request}, [&done](const BackendAnswer&) { done = true; });
    for (int i = 0; i < 100 && !done; ++i) RunSeconds(0.1);
    EXPECT_EQ(EnumName(request->Outcome), EnumName(outcome)) << EnumName(mode) << " " << function;
  }
  // The owner outlives the client by its place in the declarations, so it is disposed here while
  // the client is still alive.
  owner.Dispose();
}

// A counter that was never used starts at 1, and a part that was never set reads as null. The
// counter goes on from 2 to 3 across the restart.
TEST_F(StandInFixture, KeepsItsStateAndCountsUp) {
  EXPECT_EQ(StandIn().NextNumber("Accounts"), 1);
  EXPECT_EQ(StandIn().NextNumber("Accounts"), 2);
  StandIn().SetState("Tickets", Json::Array({1, 2}));
  // Changes are written through a temporary file beside the state's; once a change is done, that
  // file must be gone.
  EXPECT_FALSE(files::Exists(folder_.File(std::string(StandInBackend::StateFile) + ".tmp")));
  standIn_.reset();
  EXPECT_EQ(StandIn().NextNumber("Accounts"), 3);
  EXPECT_EQ(StandIn().State("Tickets"), Json::Array({1, 2}));
  EXPECT_TRUE(StandIn().State("Missing").IsNull());
}

// A file of which no state reads at all: no object, or a State that is none.
TEST_F(StandInFixture, SetsADamagedFileAsideAndStartsEmpty) {
  // In turn: a text cut off within a list, whole JSON that is a list, and an object whose State is
  // a number.
  const char* kinds[] = {"{\"State\": [", "[1, 2]", "{\"State\": 3}"};
  for (const char* damaged : kinds) {
    files::Replace(folder_.File(StandInBackend::StateFile), damaged);
    // The old instance goes after the file is replaced and before the log is cleared, so the one
    // line counted below comes from the instance that reads the damaged file.
    standIn_.reset();
    standInLog_.Lines.clear();
    EXPECT_EQ(StandIn().NextNumber("Accounts"), 1) << damaged;
    EXPECT_EQ(standInLog_.Lines.size(), 1U) << damaged;
  }
  int setAside = 0;
  // Each damaged file gets a number of its own, 1 to 3, so setting one aside does not overwrite
  // those before it.
  for (int number = 1; number <= 3; ++number)
    setAside +=
        files::Exists(folder_.File(std::string(StandInBackend::StateFile) + ".damaged-" + std::to_string(number)));
  EXPECT_EQ(setAside, 3);
}

// A file damaged in its shape or in a counter, or that lost a counter, keeps the rest of its state: the accounts still
// log in, a counter goes on past every id already given, and the next change writes the file whole again.
TEST_F(StandInFixture, ADamagedFileKeepsItsStateAndGivesNoIdTwice) {
  // Takes the counters and the notes as raw text, so that a case can put in damage that no JSON
  // writer would produce. The notes come after the accounts and the granted tickets, so damage in
  // them leaves the parts from which lost counters are recovered readable.
  const auto fileWith = [](const std::string& counters, const std::string& notes) {
    return R"({"State": {"Counters": {)" + counters + R"(}, "Accounts": {"Accounts": [)" +
           R"({"Id": "1D000001", "Devices": ["phone-1"], "Platform": "tok-1"}, )" +
           R"({"Id": "1D00000B", "Devices": ["phone-2"], "Platform": "tok-2"}]}, )" +
           R"("ItemTickets": {"1D000001": {"Granted": ["granted-7"]}}, "Notes": [)" + notes + R"(]}, "Schedule": {}})";
  };
  // The 200 notes make up most of the text, so a cut at nine tenths of its length falls among
  // them, behind the counters and the accounts.
  std::string longNotes = R"("n0")";
  for (int note = 1; note < 200; ++note) longNotes += R"(, "n)" + std::to_string(note) + '"';
  const std::string cut = fileWith(R"("Account": 11, "ItemTicket": 7)", longNotes);
  struct Case {
    std::string File;
    std::string Line;
  };
  // The counters are in turn a text, a negative number beside 2 to the power of 64, which is one
  // more than 64 bits hold, missing singly, and missing together. The last two rows leave the
  // counters whole and damage the form of the text.
  const Case cases[] = {
      {fileWith(R"("Account": "x", "ItemTicket": 7)", R"("a")"), "Counters/Account"},
      {fileWith(R"("Account": -4, "ItemTicket": 18446744073709551616)", R"("a")"), "Counters/ItemTicket"},
      {fileWith(R"("ItemTicket": 7)", R"("a")"), "Counters/Account"},
      {fileWith("", R"("a")"), "Counters/ItemTicket"},
      {fileWith(R"("Account": 11, "ItemTicket": 7)", R"("a"b", "c")"), "is damaged"},
      {cut.substr(0, cut.size() * 9 / 10), "is damaged"},
  };
  const auto logged = [this](const std::string& line) {
    return std::ranges::any_of(standInLog_.Lines,
                               [&](const std::string& text) { return text.find(line) != std::string::npos; });
  };
  for (const Case& test : cases) {
    files::Replace(folder_.File(StandInBackend::StateFile), test.File);
    standIn_.reset();
    standInLog_.Lines.clear();
    AddAccountHandlers(StandIn());
    StandInServerState serverState(StandIn());
    // The last digits of an id are hexadecimal: 1D00000B is account 11, so a new account must be
    // 12, which is 1D00000C, whether the counter was read or recovered from the ids. The ticket
    // granted-7 likewise makes 8 the next ticket. A counter that began again at 1 would give out
    // 1D000001 twice.
    EXPECT_EQ(PlatformLogin("tok-1", false), "1D000001") << test.Line;
    EXPECT_EQ(PlatformLogin("tok-2", false), "1D00000B") << test.Line;
    EXPECT_EQ(PlatformLogin("tok-3", true), "1D00000C") << test.Line;
    EXPECT_EQ(StandIn().NextNumber("ItemTicket"), 8) << test.Line;
    EXPECT_TRUE(logged(test.Line)) << test.Line << testing::PrintToString(standInLog_.Lines);
    EXPECT_FALSE(files::Exists(folder_.File(std::string(StandInBackend::StateFile) + ".damaged-1"))) << test.Line;

    // Written whole: the next run reads all of it, with no line.
    EXPECT_NO_THROW(Json::Parse(StoredText())) << test.Line;
    // The second restart reads what the first run wrote. It finds the new account without creating
    // it, the counter at 12, and nothing to log, so the repair lasts.
    standIn_.reset();
    standInLog_.Lines.clear();
    AddAccountHandlers(StandIn());
    EXPECT_EQ(PlatformLogin("tok-3", false), "1D00000C") << test.Line;
    EXPECT_EQ(StandIn().State("Counters").At("Account"), 12) << test.Line;
    EXPECT_EQ(standInLog_.Lines, std::vector<std::string>()) << test.Line;
  }
}

// A value of the stored state that does not read costs only that value, with a line that names it; the rest serves.
TEST_F(StandInFixture, ADamagedValueOfTheStateCostsOnlyItself) {
  // Well formed, with 300 lists one inside the other: what fails is the depth, not the syntax.
  const std::string deep = std::string(300, '[') + std::string(300, ']');
  // Only the first account's devices vary. The logins below go by platform token, so both accounts
  // can be found even when the devices do not read. The counter of 2 fits the two ids, so it adds
  // no line of its own. Doubled braces are the format's way to write one.
  const auto accountsWith = [](const char* devices) {
    return fmt::format(R"("Counters": {{"Account": 2}}, "Accounts": {{"Accounts": [
        {{"Id": "1D000001", "Devices": {}, "Platform": "tok-1"}},
        {{"Id": "1D000002", "Devices": ["phone-2"], "Platform": "tok-2"}}]}})",
                       devices);
  };
  const std::string accounts = accountsWith(R"(["phone-1"])");
  // Asks without creating, so an account that the damage had cost would show up as null and not as
  // a new id.
  const auto platformLogin = [this](const std::string& token) {
    const HttpRequest login{
        .Method = "POST",
        .Url = std::string(StandInBackend::Url) + "/loginWithPlatform",
        .Body = Json::Object({{"Player", ""},
                              {"Revision", 497},
                              {"Argument", Json::Object({{"PlatformToken", token}, {"Create", false}})}})
                    .ToString()};
    const Json result = Json::Parse(StandIn().Answer(login)->Body).At("Result");
    return result.IsObject() && result.Has("PlayerId") ? result.At("PlayerId") : Json();
  };
  const auto initialState = [this] {
    StandInServerState serverState(StandIn());
    const HttpRequest ask{.Method = "POST",
                          .Url = std::string(StandInBackend::Url) + "/getInitialState",
                          .Body = R"({"Player": "1D000001", "Revision": 497, "Argument": {}})"};
    EXPECT_EQ(StandIn().Answer(InSessionOf(StandIn(), "1D000001", ask))->Status, 200);
  };
  struct Case {
    std::string File;
    std::string Line;
    // Runs before the lines are counted, to ask for a value that the two logins do not need, such
    // as a player's entry in Social or the schedule's origin.
    Callback<void()> Use;
  };
  // Each row breaks one value and names the path that its line must hold. ScheduleApart is wrong
  // in two ways: as a text it is not a flag, and as true it points to a schedule file that the
  // folder does not have, so there the line names that file. In the row with two Social entries,
  // the broken one reads as an empty object and the other keeps its referrer.
  const Case cases[] = {
      {R"({"State": {)" + accountsWith("5") + "}}", "Accounts/0/Devices", [] {}},
      {R"({"State": {)" + accounts + R"(, "Junk": {"Kept": 1, "Deep": )" + deep + "}}}", "Junk/Deep/0", [] {}},
      {R"({"State": {)" + accounts + R"(, "Social": 5}})", "Social",
       [this] { EXPECT_EQ(StandIn().PlayerEntry("Social", "1D000001"), Json::Object()); }},
      {R"({"State": {)" + accounts + R"(, "Social": {"1D000001": "text", "1D000002": {"Referrer": "1D000001"}}}})",
       "Social/1D000001",
       [this] {
         EXPECT_EQ(StandIn().PlayerEntry("Social", "1D000001"), Json::Object());
         EXPECT_EQ(StandIn().PlayerEntry("Social", "1D000002").At("Referrer"), "1D000001");
       }},
      {R"({"State": {)" + accounts + R"(}, "ScheduleApart": "yes"})", "ScheduleApart", [] {}},
      {R"({"State": {)" + accounts + R"(}, "ScheduleApart": true})", StandInBackend::ScheduleFile, [] {}},
      {R"({"State": {)" + accounts + R"(, "ScheduleOrigin": 12}})", "ScheduleOrigin", initialState},
  };
  for (const Case& test : cases) {
    files::Replace(folder_.File(StandInBackend::StateFile), test.File);
    standIn_.reset();
    standInLog_.Lines.clear();
    AddAccountHandlers(StandIn());
    test.Use();
    EXPECT_EQ(platformLogin("tok-1"), "1D000001") << test.Line;
    EXPECT_EQ(platformLogin("tok-2"), "1D000002") << test.Line;
    // Asserted, not expected, since the next line reads the first entry. Exactly one line also
    // shows that the damage was not told again by later reads.
    ASSERT_EQ(standInLog_.Lines.size(), 1u) << test.Line << testing::PrintToString(standInLog_.Lines);
    EXPECT_NE(standInLog_.Lines.at(0).find(test.Line), std::string::npos) << standInLog_.Lines.at(0);
    EXPECT_FALSE(files::Exists(folder_.File(std::string(StandInBackend::StateFile) + ".damaged-1"))) << test.Line;
  }
}

// The file stages a schedule and has no State at all, which is not damage: the state starts empty,
// and the first save adds to the file without losing the staged parts.
TEST_F(StandInFixture, LetsTheDataFolderStageScheduleParts) {
  files::Replace(folder_.File(StandInBackend::StateFile), R"({"Schedule": {"VersionPattern": "0-1.2", "Events": []}})");
  EXPECT_EQ(StandIn().Schedule("VersionPattern"), Json("0-1.2"));
  EXPECT_EQ(StandIn().Schedule("Events"), Json::Array());
  StandIn().NextNumber("Accounts");  // saving keeps the staged parts
  standIn_.reset();
  EXPECT_EQ(StandIn().Schedule("VersionPattern"), Json("0-1.2"));
}

// The staged schedule is written with each change as it was staged, in the layout of the whole file, and a write that
// fails keeps it as well as the state.
TEST_F(StandInFixture, WritesTheStagedScheduleWithEachChangeInTheFilesLayout) {
  // The name holds a line break and the list an empty object, to try the escapes and the layout of
  // nested and empty values when the staged text is written out again.
  const Json schedule =
      Json::Object({{"Social", Json::Object({{"Friends", Json::Array({Json::Object({
                                                             {"PlayFabId", "1D000101"},
                                                             {"Name", "Marta\nQuarry"},
                                                             {"Boards", Json::Array({1, Json::Object()})},
                                                         })})}})},
                    {"VersionPattern", "0-1.2"}});
  files::Replace(folder_.File(StandInBackend::StateFile), ToJsonText(Json::Object({{"Schedule", schedule}})));
  // Writes the whole document in one go with the indented writer. Comparing texts, not values,
  // shows that a schedule carried over from the staged file gets the indentation it would have had
  // there.
  const auto wholeFile = [this, &schedule] {
    JsonWriter writer(JsonWriter::Style::Indented);
    writer.Value(Json::Object(
        {{"State", StandIn().State("Counters").IsNull() ? Json::Object()
                                                        : Json::Object({{"Counters", StandIn().State("Counters")}})},
         {"Schedule", schedule}}));
    return writer.TakeText();
  };
  StandIn().NextNumber("Accounts");
  EXPECT_EQ(StoredText(), wholeFile());
  // Makes the next write fail. The number taken by it is given back: the calls give 1, then the
  // failed one, then 2, and after the restart 3. The file still holds the 1 when it is read into
  // afterTheFailure.
  StandIn().FailStateWrites(1);
  StandIn().NextNumber("Accounts");
  const std::string afterTheFailure = StoredText();
  StandIn().NextNumber("Accounts");
  EXPECT_EQ(StoredText(), wholeFile());
  EXPECT_NE(StoredText(), afterTheFailure);
  standIn_.reset();
  EXPECT_EQ(StandIn().Schedule("Social"), schedule.At("Social"));
  EXPECT_EQ(StandIn().NextNumber("Accounts"), 3);
}

// A staged schedule of a crowd of friends, with a state of counters, as one file of the layout that journeys stage.
std::string CrowdedFile(int friends) {
  std::string crowd;
  for (int index = 0; index < friends; ++index) {
    // Ids count up in hexadecimal from 1D100000 and the cash by 37 from 1000, so entry 1 is
    // 1D100001 with 1037. Every entry differs, and the name tells its index.
    crowd += fmt::format(R"({}{{"PlayFabId": "1D{:06X}", "Name": "Crowd {}", "RegularIdleCash": "{}"}})",
                         index ? ",\n" : "", 0x100000 + index, index, 1000 + index * 37);
  }
  return R"({"State": {"Counters": {"Accounts": 4}},
             "Schedule": {"Social": {"ReferredFriends": 1, "Friends": [)" +
         crowd + R"(]}, "VersionPattern": "0-1.2"}})";
}

// A long staged schedule moves to a file of its own at the first change, as it was staged, and from then on a change
// writes only the state's file. A file that stages a schedule again replaces the one kept apart.
TEST_F(StandInFixture, KeepsALongStagedScheduleInAFileOfItsOwn) {
  const std::string staged = CrowdedFile(15'000);
  // If the text were shorter than the bound, the schedule would stay in the state's file and the
  // checks below would not test the move.
  ASSERT_GE(staged.size(), StandInBackend::ScheduleApartFrom);
  files::Replace(folder_.File(StandInBackend::StateFile), staged);
  const std::string apart = folder_.File(StandInBackend::ScheduleFile);
  EXPECT_EQ(StandIn().ScheduleEntries("Social", "Friends", 2).At(1).At("Name"), Json("Crowd 1"));
  EXPECT_EQ(*StandIn().ScheduleMember("Social", "ReferredFriends"), Json(1));
  // Reading the schedule moves nothing; only the change that follows, which takes the counter from
  // 4 to 5, creates the second file.
  EXPECT_FALSE(files::Exists(apart));

  EXPECT_EQ(StandIn().NextNumber("Accounts"), 5);
  EXPECT_EQ(Json::Parse(files::Read(apart)), Json::Parse(staged).At("Schedule"));
  EXPECT_EQ(Json::Parse(StoredText()),
            Json::Object(
                {{"State", Json::Object({{"Counters", Json::Object({{"Accounts", 5}})}})}, {"ScheduleApart", true}}));
  // Puts a different text in the schedule's file to serve as a mark. The next change must leave it
  // exactly as it is, which shows that the schedule is not written again with each change.
  files::Replace(apart, R"({"VersionPattern": "9-9"})");
  StandIn().NextNumber("Accounts");
  EXPECT_EQ(files::Read(apart), R"({"VersionPattern": "9-9"})");

  standIn_.reset();
  EXPECT_EQ(StandIn().Schedule("VersionPattern"), Json("9-9"));
  // The counter stood at 5 after the move and took 6 with the marked file in place, so 7 shows
  // that the state's file went on being written.
  EXPECT_EQ(StandIn().NextNumber("Accounts"), 7);

  // The schedule's own file still says 9-9 here, so reading 1-2 shows that a schedule in the
  // state's file comes before it. Being short, the new one also stays there at the next change.
  files::Replace(folder_.File(StandInBackend::StateFile), R"({"Schedule": {"VersionPattern": "1-2"}})");
  standIn_.reset();
  EXPECT_EQ(StandIn().Schedule("VersionPattern"), Json("1-2"));
  StandIn().NextNumber("Accounts");
  EXPECT_EQ(Json::Parse(StoredText()).At("Schedule"), Json::Object({{"VersionPattern", "1-2"}}));
}

// Moving the schedule apart writes two files, the schedule's first: whichever fails, the call is answered 503, the
// state is as before it, and the state's file still stages the schedule, which is then the one read.
TEST_F(StandInFixture, MovesALongScheduleApartWholeOrNotAtAll) {
  const auto countUp = [this](const StandInRequest&) { return StandInReply{.Result = StandIn().NextNumber("Calls")}; };
  const std::string staged = CrowdedFile(15'000);
  const auto folderAt = [this](const char* file) { return folder_.File(std::string(file) + ".tmp"); };
  const std::pair<const char*, Callback<void(bool)>> failures[] = {
      {"the schedule's file", [this](bool failing) { StandIn().FailStateWrites(failing ? 1 : 0); }},
      {"the state's file",
       [&folderAt](bool failing) {
         // A folder at the path of the state's temporary file makes that write fail, while the
         // schedule's file, written before it under another name, goes through. This gives the
         // harder case, in which one of the two files is already new.
         const std::string temporary = folderAt(StandInBackend::StateFile);
         failing ? files::CreateFolder(temporary) : static_cast<void>(std::filesystem::remove(temporary));
       }},
  };
  for (const auto& [kind, fail] : failures) {
    // Each round starts without a schedule file, or the one left by the round before could hide
    // that the move did not happen.
    files::Remove(folder_.File(StandInBackend::ScheduleFile));
    files::Replace(folder_.File(StandInBackend::StateFile), staged);
    standIn_.reset();
    StandIn().Handle("countUp", countUp);

    fail(true);
    EXPECT_EQ(StandIn().Answer(CallOf(StandIn(), "countUp", "7", "a"))->Status, 503) << kind;
    fail(false);
    // Compared as text: the staged file must not have been touched, not even in its layout.
    EXPECT_EQ(StoredText(), staged) << kind;
    EXPECT_EQ(StandIn().State("Counters"), Json::Object({{"Accounts", 4}})) << kind;

    // In the second round a schedule file may already lie beside the staged one; the restart must
    // read the schedule all the same. The next change then finishes the move, and takes 1 for
    // Calls because the failed call left no count behind.
    standIn_.reset();
    EXPECT_EQ(StandIn().ScheduleEntries("Social", "Friends", 1).At(0).At("Name"), Json("Crowd 0")) << kind;
    EXPECT_EQ(StandIn().NextNumber("Calls"), 1) << kind;
    EXPECT_TRUE(Json::Parse(StoredText()).Has("ScheduleApart")) << kind;
    EXPECT_EQ(Json::Parse(files::Read(folder_.File(StandInBackend::ScheduleFile))).At("VersionPattern"), Json("0-1.2"))
        << kind;
  }
}

// A change that cannot be written is not done, whether the disk is full or a write was made to fail: the call is
// answered as a failure of the server's own, the state is as before it, in memory as on disk, and its id is not taken,
// so that the caller's asking again later runs it once.
TEST_F(StandInFixture, AnswersAChangeThatItCouldNotWriteAsAFailureAndKeepsTheStateAsBefore) {
  const auto countUp = [this](const StandInRequest&) { return StandInReply{.Result = StandIn().NextNumber("Calls")}; };
  const auto status = [this](const std::string& id) {
    return StandIn().Answer(CallOf(StandIn(), "countUp", "7", id))->Status;
  };
  const std::string temporary = folder_.File(std::string(StandInBackend::StateFile) + ".tmp");
  const std::pair<const char*, Callback<void(bool)>> failures[] = {
      {"an injected failure", [this](bool failing) { StandIn().FailStateWrites(failing ? 1 : 0); }},
      {"a full folder",
       [&temporary](bool failing) {
         // The folder takes the name that the write needs for its temporary file, which stands in
         // for a folder where nothing can be written. Removing it lets the next write through. The
         // cast only gives both branches the type void.
         failing ? files::CreateFolder(temporary) : static_cast<void>(std::filesystem::remove(temporary));
       }},
  };
  for (const auto& [kind, fail] : failures) {
    files::Remove(folder_.File(StandInBackend::StateFile));
    standIn_.reset();
    StandIn().Handle("countUp", countUp);
    EXPECT_EQ(status("a"), 200) << kind;
    const std::string stored = StoredText();
    standInLog_.Lines.clear();

    fail(true);
    // Id a has taken number 1. This call must leave that 1 in memory and on disk and log one line.
    const HttpResponse failed = *StandIn().Answer(CallOf(StandIn(), "countUp", "7", "b"));
    fail(false);
    EXPECT_EQ(failed.Status, 503) << kind;
    EXPECT_EQ(HttpBackendClient::Interpret("countUp", failed).Error->Message, "The server could not store the change");
    EXPECT_EQ(StoredText(), stored) << kind;
    EXPECT_EQ(StandIn().State("Counters"), Json::Object({{"Calls", 1}})) << kind;
    EXPECT_EQ(standInLog_.Lines.size(), 1U) << kind;

    // The same id b now runs and gives 2. A 503 here would mean that the failure had been
    // remembered as the answer, and a 3 that the failed run had kept its number.
    EXPECT_EQ(HttpBackendClient::Interpret("countUp", *StandIn().Answer(CallOf(StandIn(), "countUp", "7", "b"))).Result,
              Json(2))
        << kind;
    standIn_.reset();
    EXPECT_EQ(StandIn().NextNumber("Calls"), 3) << kind;
  }
}

// A value of the state that does not read costs itself, with one line in a run, and every other player is served
// from the rest: a player's entry that is no object is left out, a field that does not read takes its default, an
// entry of a list that does not read is left out. What the next change writes holds the rest.
TEST_F(StandInFixture, ServesTheRestOfAStateWhoseValuesDoNotAllRead) {
  // The broken values differ in kind: a fraction where a whole number belongs, a player's entry
  // that is a number, a name that is a number, and an account whose id and devices have the wrong
  // types. Each has a good neighbour that must be served.
  files::Replace(folder_.File(StandInBackend::StateFile), R"({"State": {
      "KeyForge": {"1D000099": {"BronzeKeys": 1.5, "SilverKeys": 2}, "1D000098": 5, "7": {"GoldKeys": 4}},
      "Profiles": {"1D000099": {"DisplayName": 12}, "7": {"DisplayName": "Ada"}},
      "Accounts": {"Accounts": [{"Id": 5, "Devices": "phone"}, {"Id": "1D000001", "Devices": ["desk"]}]}}})");
  StandInServerState serverState(StandIn());
  HandleKeyForgeCalls(StandIn(), serverState);
  AddAccountHandlers(StandIn());
  const auto result = [this](const std::string& function, const std::string& player, Json argument = Json()) {
    HttpRequest request = CallOf(StandIn(), function, player, "");
    // Replaces the body to add the argument; the session ticket is in the headers and stays as
    // CallOf set it.
    request.Body = Json::Object({{"Player", player}, {"Argument", std::move(argument)}}).ToString();
    const HttpResponse response = *StandIn().Answer(request);
    EXPECT_EQ(response.Status, 200) << function << ": " << response.Body;
    return HttpBackendClient::Interpret(function, response).Result;
  };
  // The second round asks for everything again. The count of lines after it is still four, so each
  // loss is told once and not at every read.
  for (int start = 0; start < 2; ++start) {
    const Json forge = result("getInitialState", "7").At("ForgingState");
    EXPECT_EQ(forge.At("GoldKeys"), Json(4));
    EXPECT_EQ(result("getPlayerProfile", "7").At("DisplayName"), Json("Ada"));
    EXPECT_EQ(result("loginWithDevice", "", Json::Object({{"DeviceId", "desk"}, {"Create", false}})).At("PlayerId"),
              Json("1D000001"));
  }
  EXPECT_EQ(standInLog_.Lines.size(), 4U);
  for (const char* named : {"KeyForge/1D000099", "KeyForge/1D000098", "Profiles/1D000099", "Accounts"}) {
    EXPECT_TRUE(std::ranges::any_of(standInLog_.Lines, [named](const std::string& line) {
      return line.find(std::string(named) + " does not read") != std::string::npos;
    })) << named;
  }

  // A change for player 7 writes the part again. What is lost and what is kept shows only after
  // the restart: the fraction has become 0, the 2 silver keys beside it are kept, and the entry
  // that was no object is gone.
  result("setKeyAmounts", "7", Json::Object({{"BronzeKeys", 1}, {"SilverKeys", 0}, {"GoldKeys", 4}}));
  standIn_.reset();
  const Json forges = StandIn().State("KeyForge");
  EXPECT_EQ(forges.At("1D000099").At("SilverKeys"), Json(2));
  EXPECT_EQ(forges.At("1D000099").At("BronzeKeys"), Json(0));
  EXPECT_FALSE(forges.Has("1D000098"));
  EXPECT_EQ(forges.At("7").At("BronzeKeys"), Json(1));
}

// Damage by structure, in the State, its records and the staged schedule, costs what holds it and no more: the
// accounts and their counter always read, and the file is never set aside. Each row says what it costs of the rest.
TEST_F(StandInFixture, ADamagedFileCostsWhatTheDamageHolds) {
  // The order of the parts matters to the cuts below: the counter and the accounts come first, so
  // each cut falls behind them, and the schedule comes last.
  const std::string whole =
      R"({"State": {"Counters": {"Account": 2}, "Accounts": {"Accounts": [{"Id": "1D000001", "Devices": ["phone-1"]}]},)"
      R"( "Profiles": {"1D000001": {"DisplayName": "Ada"}}, "Notes": ["a", "b", "c"]},)"
      R"( "Schedule": {"Social": {"ReferredFriends": 1, "Friends": [{"Id": "f0"}, {"Id": "f1"}, {"Id": "f2"}]}}})";
  // Changes the first place where `from` occurs. It must occur in the text, else replace throws,
  // so a row cannot pass by changing nothing through a misspelt search.
  const auto replaced = [&whole](const std::string& from, const std::string& to) {
    std::string text = whole;
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    std::string File;
    // The profiles, the notes and the staged friends' ids that read.
    const char* Kept;
    // Parts of the expected log lines. Their number must match the number of lines logged, so an
    // extra line fails the row too.
    std::vector<std::string> Lines;
  };
  const char* all = R"([{"1D000001":{"DisplayName":"Ada"}},["a","b","c"],["f0","f1","f2"]])";
  // A closer too many after the last note costs that note, while a list with no closer of its own
  // costs the whole list, as its end is not known. Likewise the stray bracket after f1 costs just
  // that entry. Of the cuts, the first ends within the name Ada, which leaves the profiles empty
  // and nothing after them, and the last ends behind the colon of the third friend, which leaves
  // f0 and f1.
  const Case cases[] = {
      {whole, all, {}},
      {replaced(R"("Account": 2)", R"("Account": "x")"), all, {"Counters/Account"}},
      {replaced(R"("Ada")", R"("A"da")"),
       R"([{"1D000001":{}},["a","b","c"],["f0","f1","f2"]])",
       {"is damaged", "Profiles/1D000001/DisplayName"}},
      {replaced(R"("c"])", R"("c"]])"),
       R"([{"1D000001":{"DisplayName":"Ada"}},["a","b"],["f0","f1","f2"]])",
       {"is damaged", "Notes/2"}},
      {replaced(R"("c"])", R"("c")"),
       R"([{"1D000001":{"DisplayName":"Ada"}},null,["f0","f1","f2"]])",
       {"is damaged", "Notes"}},
      // Cut within a record of the State, and between its parts: what came whole before the cut reads.
      {whole.substr(0, whole.find("Ada") + 1), "[{},null,null]", {"is damaged (cut short)"}},
      {whole.substr(0, whole.find(R"(, "Notes")")),
       R"([{"1D000001":{"DisplayName":"Ada"}},null,null])",
       {"is damaged (cut short)"}},
      {whole.substr(0, whole.find(R"(, {"Id": "f2"})") + 8),
       R"([{"1D000001":{"DisplayName":"Ada"}},["a","b","c"],["f0","f1"]])",
       {"is damaged (cut short)"}},
      {replaced(R"({"Id": "f1"})", R"({"Id": tru})"),
       R"([{"1D000001":{"DisplayName":"Ada"}},["a","b","c"],["f0","f2"]])",
       {"Social/Friends does not read in full, and serves without it: left out the entry 1"}},
      {replaced(R"({"Id": "f1"})", R"({"Id": "f1"]})"),
       R"([{"1D000001":{"DisplayName":"Ada"}},["a","b","c"],["f0","f2"]])",
       {"is damaged", "left out the entry 1"}},
  };
  for (const Case& test : cases) {
    files::Replace(folder_.File(StandInBackend::StateFile), test.File);
    standIn_.reset();
    standInLog_.Lines.clear();
    // Asks for more entries than there are, so that the whole list is read and a bad entry is told
    // of before the lines are counted.
    const Json entries = StandIn().ScheduleEntries("Social", "Friends", 10);
    Json friends = Json::Array();
    for (const Json& entry : entries.Elements()) friends.Append(entry.At("Id"));
    // Joins the three parts into one text, with null for a part that did not read or a list of
    // friends with no entry, so that a row states in one line what is left.
    EXPECT_EQ(Json::Array({StandIn().State("Profiles"), StandIn().State("Notes"), friends.Size() ? friends : Json()})
                  .ToString(),
              test.Kept)
        << test.File;
    EXPECT_EQ(StandIn().State("Accounts").At("Accounts").At(0).At("Id"), Json("1D000001")) << test.File;
    // The counter of 2 gives 3. Where it does not read, it is recovered from the highest account
    // id, 1D000001, so the next number is 2.
    EXPECT_EQ(StandIn().NextNumber("Account"), test.Lines.empty() || test.Lines[0] != "Counters/Account" ? 3 : 2)
        << test.File;
    EXPECT_EQ(standInLog_.Lines.size(), test.Lines.size()) << test.File << testing::PrintToString(standInLog_.Lines);
    for (const std::string& line : test.Lines) {
      EXPECT_TRUE(std::ranges::any_of(
          standInLog_.Lines, [&](const std::string& logged) { return logged.find(line) != std::string::npos; }))
          << line << " in " << testing::PrintToString(standInLog_.Lines);
    }
    EXPECT_FALSE(files::Exists(folder_.File(std::string(StandInBackend::StateFile) + ".damaged-1"))) << test.File;
  }
}

}  // namespace
}  // namespace lw
