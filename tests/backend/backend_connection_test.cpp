/*
 * Tests the path of a backend answer from the transport to the caller, and what happens when it
 * fails on the way. SampleConnection sends through ScriptedClient, which answers a frame later
 * with client_.Next, and Collect gathers the values, end and failure of the returned stream. A
 * second group reads damaged answer bodies both straight into a record and by way of a document,
 * and demands the same outcome. The last group puts an HttpBackendClient before ExpiringServer to
 * follow the renewal of social tokens and the one repeated send. Answers arrive through Post, so a
 * test has to run frames before it checks.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_bus.h"
#include "backend/connections/backend_config.h"
#include "backend/connections/backend_connection.h"
#include "backend/connections/http_backend_client.h"
#include "backend/connections/login.h"
#include "engine/reactive/timers.h"
#include "framework/platform/build_info.h"
#include "support/answer_documents.h"
#include "support/test_support.h"
#include "utility/logging/logger.h"
#include "utility/optional/answered.h"

namespace lw {
namespace {

struct Sample {
  int Count = 0;
  std::string Name;
  LW_FIELDS(Count, Name)
  bool operator==(const Sample&) const = default;
};

// An answer read apart, with a list of its own bound.
struct Crowd {
  static constexpr size_t MaxEntriesApart = 3;
  std::vector<Sample> People;
  LW_FIELDS(People)
};

// Declared ahead because the record and the failure name each other as template arguments.
struct FullFailure;
struct FullDto final : AbstractCloudScriptFailureDto<FullFailure, FullDto> {
  bool ExpeditionIsFull = false;
  LW_FIELDS(ExpeditionIsFull)
};
struct FullFailure final : AbstractCloudScriptFailure<FullDto, FullFailure> {};
using JoinAnswer = FailableCall<Sample, FullDto>;

// Answers every call in the next frame with what the test put in: a result given as a document is read as the
// transport reads the text of an answer that holds it.
struct ScriptedClient final : IBackendClient {
  void Call(IDisposer& owner, const BackendCall& call, Callback<void(const BackendAnswer&)> done) override {
    Calls.push_back(call);
    BackendAnswer answer = Next;
    // An answer that already carries an error or a Reading goes out as it is. Any other result is
    // wrapped in the envelope and run through Interpret with the call, so the shape the connection
    // asked for is applied to it.
    if (!answer.Error && !answer.Reading) {
      const std::string body = Json::Object({{"Result", answer.Result}}).ToString();
      answer = HttpBackendClient::Interpret(call, {.Status = 200, .Body = body});
    }
    // The copy of answer in the callback lets a test change Next before the frame runs.
    Post(owner, [done, answer] { done(answer); });
  }
  BackendAnswer Next;
  std::vector<BackendCall> Calls;
};

struct NoAnalytics final : IAnalyticsBus {
  void Publish(const std::string&, Json) override {}
};

struct Lines final : ILogger {
  void Log(LogLevel level, const std::string& message, const std::exception*) override {
    if (level >= LogLevel::Warning) Warnings.push_back(message);
  }
  bool LogEnabled(LogLevel) const override { return true; }
  std::vector<std::string> Warnings;
};

// Brings the request methods of the base classes into public reach, so that tests can call them
// directly.
class SampleConnection final : public HashedBackendConnection {
 public:
  SampleConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger)
      : HashedBackendConnection(client, analytics, logger) {}

  using AbstractBackendConnection::GetRequest;
  using AbstractBackendConnection::SendFailibleRequest;
  using AbstractBackendConnection::SendRequest;
  using HashedBackendConnection::ClearHash;
  using HashedBackendConnection::SendHashedRequest;
};

class Connections : public testing::Test {
 protected:
  // Subscribes, runs two frames and returns the values that came; ended_ and failure_ are reset
  // first and tell how the latest stream closed. The answer must come within those frames, as the
  // observer writes into the local list.
  template <class T>
  std::vector<T> Collect(const Observable<T>& stream) {
    std::vector<T> values;
    ended_ = false;
    failure_.reset();
    stream.Subscribe(
        owner_, [&values](const T& value) { values.push_back(value); },
        [this](const Failure& failure) { failure_ = failure.Message(); }, [this] { ended_ = true; });
    RunFrames(2);
    return values;
  }

  ScriptedClient client_;
  NoAnalytics analytics_;
  Lines log_;
  SampleConnection connection_{client_, analytics_, log_};
  CompositeDisposable owner_;
  bool ended_ = false;
  std::optional<std::string> failure_;
};

TEST_F(Connections, ParseTheAnswerAndSendTheArgument) {
  client_.Next.Result = Json::Object({{"Count", 3}, {"Name", "x"}});
  EXPECT_EQ(Collect(connection_.SendRequest<Sample>("getSample", Sample{7, "arg"})), (std::vector<Sample>{{3, "x"}}));
  EXPECT_TRUE(ended_);
  EXPECT_EQ(client_.Calls.at(0).Function, "getSample");
  EXPECT_EQ(client_.Calls.at(0).Argument, Json::Object({{"Count", 7}, {"Name", "arg"}}));

  client_.Next.Result = Json("anything");
  EXPECT_EQ(Collect(connection_.SendRequest<Unit>("setSample")).size(), 1U);
}

// The transport reads an answer straight into its record, with no document of it: a list past its bound is counted
// and said, and a member that no record names costs nothing, however long.
TEST_F(Connections, BuildOfAnAnswerOnlyWhatIsRead) {
  // Sent only to get the BackendCall that the connection makes for a Crowd, whose ResultShape
  // Interpret needs below to read into the record.
  Collect(connection_.SendRequest<Crowd>("getCrowd"));
  const BackendCall call = client_.Calls.at(0);
  ASSERT_NE(call.ResultShape, nullptr);
  std::string body = R"({"Result":{"Unknown":[)";
  for (int zero = 0; zero < 100'000; ++zero) body += "0,";
  body += R"(0],"People":[)";
  for (int person = 0; person < 100'000; ++person) body += R"({"Count":1,"Name":"x","Age":[1,2,3]},)";
  // The empty record ends the list without a trailing comma and makes the 100,001st person; with 3
  // kept, 99,998 are left out.
  body += R"({}]},"Logs":[]})";
  const BackendAnswer answer = HttpBackendClient::Interpret(call, {.Status = 200, .Body = body});
  // The outcome is in Reading and no document is made of it, so Result stays null. LeftOut names
  // People alone; the long Unknown list leaves no entry.
  EXPECT_TRUE(answer.Result.IsNull());
  ASSERT_TRUE(answer.Reading);
  using LeftOut = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(answer.LeftOut, (LeftOut{{"/People", "left out 99998 entries past the first 3"}}));

  // Reading is set, so the scripted client passes this answer on untouched and the connection
  // turns LeftOut into a warning.
  client_.Next = answer;
  log_.Warnings.clear();
  EXPECT_EQ(Collect(connection_.SendRequest<Crowd>("getCrowd")).at(0).People, std::vector<Sample>(3, {1, "x"}));
  EXPECT_EQ(log_.Warnings, std::vector<std::string>{
                               "The answer of getCrowd left out /People: left out 99998 entries past the first 3"});
}

TEST_F(Connections, EndWithoutAValueAndOneWarningOnABadAnswer) {
  // A refusal, a text in place of a record, and a record with a text in place of a number: each
  // ends the stream normally, without a value or a failure, and leaves its trace in the log alone.
  for (const BackendAnswer& answer :
       {BackendAnswer{.Error = BackendError{.Kind = BackendFailure::Refused, .Status = 500}},
        BackendAnswer{.Result = Json("rubbish")}, BackendAnswer{.Result = Json::Object({{"Count", "seven"}})}}) {
    client_.Next = answer;
    log_.Warnings.clear();
    EXPECT_TRUE(Collect(connection_.SendRequest<Sample>("getSample")).empty());
    EXPECT_TRUE(ended_);
    EXPECT_FALSE(failure_);
    EXPECT_EQ(log_.Warnings.size(), 1U);
  }
  std::string reason;
  // Next still holds the answer with "seven" as Count. Its stream completes empty, which leaves
  // the promise nothing to resolve with, so it is rejected with this message.
  connection_.GetRequest<Sample>(owner_, "getSample").Handle(owner_, [&](const Failure& failure) {
    reason = failure.Message();
  });
  RunFrames(2);
  EXPECT_EQ(reason, "IObservable was completed without any result. Promise could not be resolved.");
}

// A server that refuses or leaves a call unanswered again and again is warned of once for the run, again when it fails
// another way, and again after an answer. An answer that does not read is warned of each time.
TEST_F(Connections, WarnOnceForARunOfTheSameFailure) {
  const auto failing = [](BackendFailure kind, int status) {
    return BackendAnswer{.Error = BackendError{kind, status, "at " + std::to_string(status), "getSample"}};
  };
  const BackendAnswer good{.Result = Json::Object({{"Count", 1}})};
  // Six warnings come of ten steps: the first 401, the 503, the first timeout, the timeout after
  // the good answer, and both answers that do not read. The good answer ends the run, which is why
  // the same timeout is told again after it.
  const BackendAnswer steps[] = {failing(BackendFailure::Refused, 401),
                                 failing(BackendFailure::Refused, 401),
                                 failing(BackendFailure::Refused, 401),
                                 failing(BackendFailure::Refused, 503),
                                 failing(BackendFailure::TimedOut, 0),
                                 failing(BackendFailure::TimedOut, 0),
                                 good,
                                 failing(BackendFailure::TimedOut, 0),
                                 BackendAnswer{.Result = Json("rubbish")},
                                 BackendAnswer{.Result = Json("rubbish")}};
  for (const BackendAnswer& step : steps) {
    client_.Next = step;
    Collect(connection_.SendRequest<Sample>("getSample"));
  }
  EXPECT_EQ(log_.Warnings.size(), 6U) << testing::PrintToString(log_.Warnings);
}

TEST_F(Connections, ApplyTheErrorRuleOnlyWithBothHalves) {
  client_.Next.Result = Json::Object({{"Count", -1}});
  const auto negative = [](const Sample& sample) { return sample.Count < 0; };
  const auto refuse = [](const Sample&) -> Failure { return Error("negative"); };
  // Count is -1, so the test for an error would hold; with only one of the two functions given,
  // the value still goes through.
  EXPECT_EQ(Collect(connection_.SendRequest<Sample>("s", nullptr, {.IsErroneous = negative})).size(), 1U);
  EXPECT_EQ(Collect(connection_.SendRequest<Sample>("s", nullptr, {.CreateException = refuse})).size(), 1U);

  int handled = 0;
  const auto manual = [&handled](const Observer<Sample>&, const Sample&) { ++handled; };
  // With both given, the error is decided before CallOnNextManually gets its turn: the stream
  // fails and handled stays 0.
  EXPECT_TRUE(
      Collect(connection_.SendRequest<Sample>(
                  "s", nullptr, {.CallOnNextManually = manual, .IsErroneous = negative, .CreateException = refuse}))
          .empty());
  EXPECT_EQ(failure_, "negative");
  EXPECT_EQ(handled, 0);
}

TEST_F(Connections, LetAFailureRecordWin) {
  // Holds a usable Result beside the Failure, so that the order of preference shows: no value
  // comes, and the failure's message is its type name followed by the record as JSON.
  client_.Next.Result =
      Json::Object({{"Result", Json::Object({{"Count", 2}})}, {"Failure", Json::Object({{"ExpeditionIsFull", true}})}});
  EXPECT_TRUE(Collect(connection_.SendFailibleRequest<JoinAnswer, Sample, FullDto>("join")).empty());
  EXPECT_EQ(failure_, "FullFailure: {\"ExpeditionIsFull\":true}");

  // Without a Failure, a null Result still counts as success and gives one default Sample.
  client_.Next.Result = Json::Object({{"Result", nullptr}});
  EXPECT_EQ(Collect(connection_.SendFailibleRequest<JoinAnswer, Sample, FullDto>("join")), (std::vector<Sample>{{}}));
  EXPECT_EQ(std::string(FullFailure().what()), "FullFailure: ");
}

TEST_F(Connections, SkipUnchangedHashedAnswers) {
  const auto hashOfCall = [this](std::size_t index) { return client_.Calls.at(index).Argument.At("OldHash"); };
  client_.Next.Result = Json::Object({{"Changed", true}, {"NewHash", "h1"}, {"Result", Json::Object({{"Count", 1}})}});
  EXPECT_EQ(Collect(connection_.SendHashedRequest<Sample>("list", 5)).size(), 1U);
  EXPECT_TRUE(hashOfCall(0).IsNull());
  EXPECT_EQ(client_.Calls.at(0).Argument.At("Args"), Json(5));

  // An unchanged answer gives no value, and its NewHash is not taken over: the next call sends h1
  // again, not h2. The first call had the argument 5 and this one has none, so the hash is kept by
  // function and not by argument.
  client_.Next.Result = Json::Object({{"Changed", false}, {"NewHash", "h2"}});
  EXPECT_TRUE(Collect(connection_.SendHashedRequest<Sample>("list")).empty());
  EXPECT_EQ(hashOfCall(1), Json("h1"));
  Collect(connection_.SendHashedRequest<Sample>("list"));
  EXPECT_EQ(hashOfCall(2), Json("h1"));
  Collect(connection_.SendHashedRequest<Sample>("other"));
  EXPECT_TRUE(hashOfCall(3).IsNull());

  // Forgets the hash of this one function, so the next call sends null like a first call.
  connection_.ClearHash("list");
  Collect(connection_.SendHashedRequest<Sample>("list"));
  EXPECT_TRUE(hashOfCall(4).IsNull());
}

// A record read whole, with a value of each kind that a reader fills in its own way.
struct Floor {
  int Level = 0;
  std::vector<int> Steps;
  LW_FIELDS(Level, Steps)
};
struct Site {
  int Count = 0;
  std::string Name;
  Floor Nested;
  std::vector<Floor> Floors;
  std::map<std::string, int> Ranks;
  Json Raw;
  Answered<int> Keys;
  std::optional<Floor> Maybe;
  LW_FIELDS(Count, Name, Nested, Floors, Ranks, Raw, Keys, Maybe)
};

// Answers damaged by structure at every depth: the envelope, the result, a record's member, a list's entry, a map's
// value, and what no record reads. Each reads straight into its record as its document read.
const std::vector<std::string>& DamagedAnswers() {
  // Built once and returned by reference. The tests below pick bodies by position, counted from 0,
  // so a new one belongs at the end; put in earlier it would shift the numbers. The first body is
  // sound and fills every member of Site, as a measure for the rest.
  static const std::vector<std::string> bodies = {
      R"({"Result":{"Count":1,"Name":"x","Nested":{"Level":2,"Steps":[1,2]},"Floors":[{"Level":3}],"Ranks":{"a":1},"Raw":[1,{"b":2}],"Keys":4,"Maybe":{"Level":5}},"Logs":["one","two"]})",
      R"({"Result":{"Count":1,"Nested":{"Level":2]},"Name":"x"},"Logs":[]})",
      R"({"Result":{"Count":1,"Nested":{"Level":2,"Steps":[1,2},"Name":"x"}})",
      R"({"Result":{"Floors":[{"Level":1},{"Level":2]],"Count":3}})",
      R"({"Result":{"Floors":[{"Level":1},[1}],"Count":3}})",
      R"({"Result":{"Ranks":{"a":1,"b":[2},"Count":3}})",
      R"({"Result":{"Ranks":{"a":{"x":1]},"Count":3}})",
      R"({"Result":{"Raw":[1,2}},"Count":3}})",
      R"({"Result":{"Keys":[1,2,3],"Count":"seven"}})",
      R"({"Result":{"Keys":{"a":1]},"Count":3}})",
      R"({"Result":{"Maybe":{"Level":1]},"Count":3}})",
      R"({"Result":{"Count":1,"Unknown":[1e400,[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]],"Name":"y"}})",
      R"({"Result":{"Count":1,"Name":"x"//,"Keys":2}})",
      R"({"Result":{"Count":6.,"Name":"x"}})",
      R"({"Result":{"Count":1,"Name":"x"}]})",
      R"({"Result":{"Count":1,"Name":"x")",
      R"({"Result":{"Count":1},"Result":{"Name":"later"}})",
      R"({"Result":[1,2}],"Logs":[]})",
      R"({"Result":{"Count":1},"Logs":["a",2]})",
      R"({"Result":{"Count":1},"Logs":["a"}})",
      R"({"Logs":[]})",
      R"([{"Result":1}])",
      R"(not JSON)",
      R"({"Result":{"People":[{"Count":1},{"Count":"x"},7,null,[1],{"Count":2]},{"Count":3},{"Count":4}]}})",
      R"({"Result":[{"People":[{"Count":1}]},7,null,{"People":[{"Count":"x"}]},{"People":[1]]},[2],{"People":[]},{}]})",
      R"({"Result":{"PlayerId":"p","SessionTicket":"t1","SessionTicket":"t2"}})",
      R"({"Result":{"PlayerId":"p","SessionTicket":"t1","SessionTicket":[1]}})",
      R"({"Result":{"PlayerId":"p","SessionTicket":"t1"]}})",
      R"({"Result":{"PlayerId":"p","SessionTicket":"t1"},"Result":5})",
      "{\"Result\":{\"PlayerId\"\xea\"p\",\"SessionTicket\":\"t1\"},\"Logs\":[]}",
      R"({"Result":["PlayerId":"p"],"Logs":[]})",
      R"({"Result":[{"Count":1},"Count":2})",
      R"({"Result":{"Count":1,"Nested":["Level":2],"Name":"y"}})",
      R"({"Result":{"Count":1,"Maybe":["Level":2],"Ranks":["a":1],"Name":"y"}})",
  };
  return bodies;
}

struct LoginAnswer {
  std::optional<std::string> PlayerId;
  std::optional<std::string> SessionTicket;
  LW_FIELDS(PlayerId, SessionTicket)
};

// Reads each body in both ways and compares the whole outcomes; a difference prints the body. The
// function name goes to both readings, so that a login's record is read under a login's name.
template <class T>
void ExpectStraightAsDocument(const std::string& function = "getSample") {
  for (const std::string& body : DamagedAnswers()) {
    EXPECT_EQ(answers::Straight<T>(body, function), answers::AsDocument<T>(body, function)) << body;
  }
}

TEST(AnswersReadStraight, AsTheirDocumentsRead) {
  ExpectStraightAsDocument<Site>();
  ExpectStraightAsDocument<Crowd>();
  ExpectStraightAsDocument<std::vector<Crowd>>();
  ExpectStraightAsDocument<std::string>();
  ExpectStraightAsDocument<LoginAnswer>("loginWithDevice");
}

// What the table above holds them to, said outright for the cases that matter most to a player.
TEST(AnswersReadStraight, CostWhatTheyCost) {
  // The Unknown member holds a number too large for a double and deep nesting with a stray
  // bracket. Name stands after it, so "y" proves that reading took up again at the right place.
  const answers::Outcome unknown = answers::Straight<Site>(DamagedAnswers().at(11));
  EXPECT_FALSE(unknown.Malformed);
  EXPECT_FALSE(unknown.Refused) << "damage that no record reads costs nothing";
  EXPECT_EQ(FromJson<Site>(Json::Parse(unknown.Record)).Name, "y");

  // A record read whole is refused with the one line that names the damaged value.
  EXPECT_EQ(answers::Straight<Site>(DamagedAnswers().at(1)).Refused,
            "/Nested/Level: expected an integer but found a value that does not read (a value followed by what is no "
            "separator)");

  EXPECT_EQ(answers::Straight<Site>(DamagedAnswers().at(8)).Refused, "/Count: expected an integer but found \"seven\"");
  // A damaged record within one read whole is no empty record: the answer is refused.
  EXPECT_EQ(answers::Straight<Site>(DamagedAnswers().at(32)).Refused,
            "/Nested: expected an object but found a value that does not read (a list or object that is not closed)");
  // Maybe is damaged in the same way and stands earlier in the body, but the line names Ranks,
  // which comes first in LW_FIELDS.
  EXPECT_EQ(answers::Straight<Site>(DamagedAnswers().at(33)).Refused, "/Ranks: expected an object but found an array");
  // The body is 31 characters long, so the end of input is met at column 32.
  EXPECT_EQ(answers::Straight<Site>(DamagedAnswers().at(15)).Malformed,
            "the answer is not JSON: parse error at line 1, column 32: syntax error while parsing object - unexpected "
            "end of input; expected '}'");
  // Of a repeated member the last one counts: t2 replaces t1. That holds when the last is unusable
  // too, so a list after t1, or a second Result of 5, leaves no ticket at all.
  EXPECT_EQ(answers::Straight<LoginAnswer>(DamagedAnswers().at(25), "loginWithDevice").Ticket, "t2");
  EXPECT_EQ(answers::Straight<LoginAnswer>(DamagedAnswers().at(26), "loginWithDevice").Ticket, std::nullopt);
  EXPECT_EQ(answers::Straight<LoginAnswer>(DamagedAnswers().at(28), "loginWithDevice").Ticket, std::nullopt);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// Refuses every call for a run-out token until the renewal has run, and counts the renewals.
struct ExpiringServer final : IHttpClient, ISocialTokenRenewal {
  // Chooses the response from Fresh when the request is sent, not when it is delivered, and
  // records the last part of the address as the function.
  void Send(IDisposer& owner, const HttpRequest& request, Callback<void(const HttpResponse&)> done) override {
    Functions.push_back(request.Url.substr(request.Url.rfind('/') + 1));
    Bodies.push_back(request.Body);
    const HttpResponse response =
        Fresh ? HttpResponse{.Status = 200, .Body = R"({"Result": {"Count": 1}})"}
              : HttpResponse{.Status = 401, .Body = R"({"Error": "SocialNetworkTokenExpired"})"};
    Post(owner, [done, response] { done(response); });
  }
  Promise<> RenewSocialToken() override {
    ++Renewals;
    // Three outcomes come of the two switches: a renewal that helps, one that resolves though the
    // next request still gets 401, and one that is rejected.
    Fresh = RenewalMends && !RenewalFails;
    return RenewalFails ? Promise<>::Rejected(InvalidOperationError("no sign-in")) : Promise<>::Resolved();
  }
  std::vector<std::string> Functions;
  std::vector<std::string> Bodies;
  int Renewals = 0;
  bool Fresh = false;
  bool RenewalMends = true;
  bool RenewalFails = false;
};

struct Online final : IDeviceNetwork {
  bool IsOnline() const override { return true; }
};

struct Nobody final : ILoginProvider {
  ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const override { return Id; }
  ReadOnlyProperty<std::optional<std::string>> LatestBackendId() const override { return Id; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return ReadOnlyProperty<bool>::Constant(false); }
  ReactiveProperty<std::optional<std::string>> Id;
};

class ExpiredSocialTokens : public testing::Test {
 protected:
  // The client hands its subscriptions to the owner, so they end while the client still lives.
  ~ExpiredSocialTokens() override { owner_.Dispose(); }

  // Whether the call brought a value back.
  bool Call(bool renews = true) {
    client_.RenewExpiredSocialTokensWith(server_);
    // Stays empty until the callback runs, which tells a call never answered from one answered
    // with an error; both return false, but only the first fails the check here.
    std::optional<BackendAnswer> answer;
    client_.Call(owner_, {.Function = "getFriendsList", .RenewsExpiredSocialToken = renews},
                 [&answer](const BackendAnswer& given) { answer = given; });
    // Leaves room for two posted answers and the renewal between them, which must all end before
    // the local answer goes.
    RunFrames(4);
    EXPECT_TRUE(answer.has_value()) << "the call was never answered";
    return answer && !answer->Error;
  }

  ExpiringServer server_;
  Lines log_;
  Online network_;
  Nobody login_;
  CurrentVersion version_;
  CloudScriptRevisionProvider revision_{version_};
  CompositeDisposable owner_;
  // Comes last because it is built from the members above; login_ is looked up when the Lazy runs
  // its function. Destruction goes the other way round, so the client dies before owner_.
  HttpBackendClient client_{server_,
                            "https://backend.test",
                            network_,
                            revision_,
                            Lazy<ILoginProvider>([this]() -> ILoginProvider& { return login_; }),
                            log_,
                            owner_};
};

TEST_F(ExpiredSocialTokens, AreRenewedAndTheCallIsSentOnceMore) {
  EXPECT_TRUE(Call());
  EXPECT_EQ(server_.Renewals, 1);
  EXPECT_EQ(server_.Functions, (std::vector<std::string>{"getFriendsList", "getFriendsList"}));
}

TEST_F(ExpiredSocialTokens, ACallSentAgainCarriesThePlayerTheRevisionAndTheArgumentAsADocumentWouldWriteThem) {
  login_.Id.Set("1D000001");
  // Savegame is a text that itself contains JSON, so its quotes must be escaped and the inner
  // "1e3" must come through unchanged.
  const Json argument = Json::Object({{"Savegame", R"({"Id":"S1","Data":{"Cash":"1e3"}})"}, {"Count", 2}});
  client_.RenewExpiredSocialTokensWith(server_);
  client_.Call(owner_, {.Function = "saveCloudSavegame", .Argument = argument}, [](const BackendAnswer&) {});
  RunFrames(4);
  const std::string sent =
      Json::Object({{"Player", "1D000001"}, {"Revision", revision_.CloudScriptRevisionToUse()}, {"Argument", argument}})
          .ToString();
  EXPECT_EQ(server_.Bodies, (std::vector<std::string>{sent, sent}));
}

TEST_F(ExpiredSocialTokens, GiveTheRefusalWhenTheRenewalFailsOrDoesNotHelp) {
  server_.RenewalFails = true;
  EXPECT_FALSE(Call());
  EXPECT_EQ(server_.Functions.size(), 1U);
  server_.RenewalFails = false;
  server_.RenewalMends = false;
  // The first call made one request, as a rejected renewal sends nothing again. This one makes
  // two: a 401, the renewal, the resend and again 401, which is handed on without a third try. So
  // 1 + 2 gives 3 functions.
  EXPECT_FALSE(Call());
  EXPECT_EQ(server_.Renewals, 2);
  EXPECT_EQ(server_.Functions.size(), 3U) << "a call is sent again only once";
}

TEST_F(ExpiredSocialTokens, AreNotRenewedForACallThatLinksATokenItself) {
  EXPECT_FALSE(Call(false));
  EXPECT_EQ(server_.Renewals, 0);
}

TEST(CloudScriptRevision, FollowsTheBackendConfigurationAndTheDeveloperTools) {
  CurrentVersion version;
  const CloudScriptRevisionProvider provider(version);
  // The provider is built once and follows later changes to version, so it reads the configuration
  // when asked. "production" counts in these three spellings, while the shortened "prod" and the
  // empty name get 497.
  for (const auto& [configuration, revision] : std::vector<std::pair<const char*, int>>{{"production", 829},
                                                                                        {"PRODUCTION", 829},
                                                                                        {"Production", 829},
                                                                                        {"development", 497},
                                                                                        {"", 497},
                                                                                        {"prod", 497}}) {
    version.BackendConfiguration = configuration;
    EXPECT_EQ(provider.CloudScriptRevisionToUse(), revision) << configuration;
  }
  // Set after the loop because it takes precedence: "prod" gave 497 a moment ago and now gives
  // 512.
  BackendConfig::SetCurrentCloudScriptDebugVersion(512);
  EXPECT_EQ(provider.CloudScriptRevisionToUse(), 512);
}

}  // namespace
}  // namespace lw
