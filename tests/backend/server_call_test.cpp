/*
 * Checks the life of a server call from request to result: its states, sending, time-outs,
 * retries, results, promises and the log. A test requests a call from the queue, which hands it to
 * a scripted executor once the network is connected; the test then reports start, progress,
 * success or error through the process that the executor kept. What the call tells its listeners
 * gathers in one record, and RunSeconds moves time on for time-outs and retries. The logger tests
 * stand apart and feed failures directly to the real logger.
 */
#include <optional>
#include <string>
#include <vector>

#include "backend/server_calls/server_call.h"
#include "backend/server_calls/server_call_extensions.h"
#include "backend/server_calls/server_call_logger.h"
#include "backend/server_calls/server_call_queue.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Keeps the messages by severity and drops traces and successes, so that tests can count refused
// transitions and logged errors.
struct RecordingLogger final : IServerCallLogger {
  void Trace(const IServerCallRequest&, const std::string&) override {}
  void Warning(const std::string& message) override { Warnings.push_back(message); }
  void Warning(const IServerCallRequest&, const std::string& message) override { Warnings.push_back(message); }
  void Debug(const std::string& message) override { Debugs.push_back(message); }
  void Error(const IServerCallRequest&, const Failure&, const std::string& message) override {
    Errors.push_back(message);
  }
  void Succeeded(const IServerCallRequest&) override {}
  std::vector<std::string> Warnings, Debugs, Errors;
};

// The defaults allow no retry at all, so a test that sets no counts sees its first failure as the
// final error.
struct Policy {
  double TimeoutSeconds = 5;
  bool NullIsValid = false;
  int RetriesOnTimeout = 0;
  int RetriesOnError = 0;
};

struct TestRequest final : IServerCallRequest {
  explicit TestRequest(Policy policy = {}) : Rules(policy) {}

  double Timeout() const override { return Rules.TimeoutSeconds; }
  bool NullIsValidResult() const override { return Rules.NullIsValid; }
  // The count is of retries already made: with a limit of 1, retry 0 is allowed and retry 1 is
  // not.
  bool ShouldRetryOnTimeout(int retries) const override { return retries < Rules.RetriesOnTimeout; }
  bool ShouldRetryOnError(const Failure&, int retries) const override { return retries < Rules.RetriesOnError; }
  double TimeUntilRetry() const override { return 1; }
  std::string ToString() const override { return "test request"; }

  Policy Rules;
};

struct Network final : IConnectionProvider {
  ReadOnlyProperty<bool> IsConnected() const override { return Connected; }
  // Starts connected, so a request runs at once unless the test goes offline first.
  ReactiveProperty<bool> Connected{true};
};

// Keeps the process of each attempt, so that a test reports for the server.
struct ScriptedExecutor final : ICallExecutor<TestRequest, std::string> {
  ReadOnlyProperty<bool> CanBeExecuted() const override { return Ready; }
  void ExecuteServerCall(const TestRequest&, const Progression<std::optional<std::string>>& process) override {
    // Kept before the throw, so an attempt that cannot start is counted too.
    Attempts.push_back(process);
    if (Throws) throw Error("cannot start");
    // Without this report the call stays unsent until the test calls OnStart itself.
    if (StartsAtOnce) process.OnStart();
  }
  const Progression<std::optional<std::string>>& Last() { return Attempts.back(); }

  ReactiveProperty<bool> Ready{true};
  std::vector<Progression<std::optional<std::string>>> Attempts;
  bool StartsAtOnce = true;
  bool Throws = false;
};

// Collects what the watched calls report. Several calls of one test may write here, so a test
// assigns an empty record between its parts.
struct Seen {
  int Sent = 0, Cancelled = 0;
  std::vector<std::optional<std::string>> Results;
  std::vector<std::string> Errors;
  std::vector<float> Progress;
};

class ServerCalls : public testing::Test {
 protected:
  IServerCall<std::string>& Request(Policy policy = {}) {
    // The listeners are attached only after the queue has the call, so anything that has already
    // happened, such as the sending, must reach them by replay.
    IServerCall<std::string>& call = queue_.Request(executor_, TestRequest(policy));
    Watch(call);
    return call;
  }
  // With triggerOnNull the success listener also hears a result that is empty; otherwise a valid
  // null would leave no mark in Results.
  void Watch(IServerCall<std::string>& call, bool triggerOnNull = true) {
    call.OnSent(owner_, [this] { ++seen_.Sent; })
        .OnProgress(owner_, [this](float progress) { seen_.Progress.push_back(progress); })
        .OnSuccess(
            owner_, [this](const std::optional<std::string>& result) { seen_.Results.push_back(result); },
            triggerOnNull)
        .OnError(owner_, [this](const Failure& error) { seen_.Errors.push_back(error.Message()); })
        .OnCancel(owner_, [this] { ++seen_.Cancelled; });
  }

  RecordingLogger logger_;
  Network network_;
  ScriptedExecutor executor_;
  // Takes the network and the logger by name from above, so both must be declared before it.
  ServerCallQueue queue_{network_, logger_};
  CompositeDisposable owner_;
  Seen seen_;
};

// Plays each list of moves on a fresh machine. A move that is not allowed leaves the state as it
// was and writes one warning, so the warnings count the refusals.
TEST(ServerCallStates, AllowOnlyTheirMoves) {
  using enum ServerCallState;
  struct Case {
    std::vector<ServerCallState> Moves;
    ServerCallState Ends;
    int Refused;
  };
  // Success may come straight from Pending, but a time-out needs a sent call. A timed-out call may
  // still become an error but cannot be cancelled, and after Error or Cancel the moves tried here
  // are refused.
  for (const Case& test : std::vector<Case>{{{Sent, Success}, Success, 0},
                                            {{Success}, Success, 0},
                                            {{Sent, Timeout, Error}, Error, 0},
                                            {{Timeout}, Pending, 1},
                                            {{Sent, Timeout, Cancel}, Timeout, 1},
                                            {{Sent, Error, Success}, Error, 1},
                                            {{Cancel, Sent}, Cancel, 1}}) {
    RecordingLogger logger;
    ServerCallStateMachine machine(logger);
    for (const ServerCallState move : test.Moves) {
      switch (move) {
        case Sent: machine.Send(); break;
        case Success: machine.Succeed(); break;
        case Timeout: machine.Timeout(); break;
        case Error: machine.Fail(); break;
        case Cancel: machine.Cancel(); break;
        // No move leads to Pending; the case only completes the switch.
        case Pending: break;
      }
    }
    EXPECT_EQ(machine.State(), test.Ends);
    EXPECT_EQ(static_cast<int>(logger.Warnings.size()), test.Refused);
  }
  RecordingLogger logger;
  ServerCallStateMachine machine(logger);
  machine.Timeout();
  EXPECT_EQ(logger.Warnings.at(0),
            "Server Call tried to transition from state 'Pending' to 'Timeout', but that transition is not defined.");
}

TEST(SingleServerCalls, ReplayTheirStateAndClampProgress) {
  RecordingLogger logger;
  CompositeDisposable owner;
  SingleServerCall<int> call(std::make_shared<ServerCallStateMachine>(logger));
  std::vector<float> progress;
  // A progress listener hears the current value on subscribing, which gives the leading 0 in the
  // list below. After it, 1.7 is cut to 1 and -0.2 is raised to 0.
  call.OnProgress(owner, [&](float value) { progress.push_back(value); });
  call.Progress(1.7F);
  call.Progress(-0.2F);
  EXPECT_EQ(progress, (std::vector<float>{0, 1, 0}));

  int sent = 0;
  std::vector<std::optional<int>> results;
  call.ToSent();
  // The call ends before anyone listens for its result, so the success listeners below depend on
  // replay alone.
  call.ToSuccess(std::nullopt);
  call.OnSent(owner, [&] { ++sent; });
  // This listener takes a plain int and is not called for the missing value, so the single entry
  // comes from the one that accepts null.
  call.OnSuccess(owner, [&](const int& value) { results.emplace_back(value); });
  call.OnSuccess(
      owner, [&](const std::optional<int>& value) { results.push_back(value); }, true);
  EXPECT_EQ(sent, 0);  // it has left Sent
  EXPECT_EQ(results, (std::vector<std::optional<int>>{std::nullopt}));
}

TEST_F(ServerCalls, StartAtOnceWhenConnectedAndSucceed) {
  Request();
  ASSERT_EQ(executor_.Attempts.size(), 1U);
  EXPECT_EQ(seen_.Sent, 1);
  executor_.Last().OnProgress(0.5F);
  executor_.Last().OnSuccess(std::string("done"));
  EXPECT_EQ(seen_.Results, (std::vector<std::optional<std::string>>{"done"}));
  // The 0 comes from subscribing and the 1 from the success, which completes the progress although
  // the executor reported only 0.5.
  EXPECT_EQ(seen_.Progress, (std::vector<float>{0, 0.5F, 1}));
  // Far beyond the default time-out of 5 seconds: a finished call must no longer time out.
  RunSeconds(30);
  EXPECT_TRUE(seen_.Errors.empty());
}

TEST_F(ServerCalls, WaitOfflineWithoutTimingOutAndStartWhenConnected) {
  network_.Connected.Set(false);
  Request({.TimeoutSeconds = 1});
  // Twenty times the time-out passes, yet it does not count while the call waits for the network.
  RunSeconds(20);
  EXPECT_TRUE(executor_.Attempts.empty());
  EXPECT_EQ(seen_.Sent, 0);
  network_.Connected.Set(true);
  // The change of connection starts the waiting call by itself, with no time run in between.
  EXPECT_EQ(executor_.Attempts.size(), 1U);
  EXPECT_EQ(seen_.Sent, 1);
}

TEST_F(ServerCalls, TimeOutOnlyWhenProgressStandsStill) {
  Request({.TimeoutSeconds = 2});
  // Each pause of 1.5 seconds is below the limit of 2, and each step reports a new value. The five
  // pauses add up to 7.5 seconds, so the clock must begin anew with each progress.
  for (int step = 1; step <= 5; ++step) {
    RunSeconds(1.5);
    executor_.Last().OnProgress(step / 10.0F);
  }
  EXPECT_TRUE(seen_.Errors.empty());
  // Now 2.1 seconds pass without progress, and with no retries allowed the time-out becomes the
  // final error.
  RunSeconds(2.1);
  ASSERT_EQ(seen_.Errors.size(), 1U);
  EXPECT_NE(seen_.Errors[0].find("will not be retried anymore"), std::string::npos);
}

TEST_F(ServerCalls, NeverTimeOutAnAttemptThatWasNotSent) {
  executor_.StartsAtOnce = false;
  Request({.TimeoutSeconds = 1});
  // Three times the limit passes before the executor reports a start, and this waiting must not
  // count as a time-out.
  RunSeconds(3);
  executor_.Last().OnStart();
  // The late start is seen as sent, and no time-out follows it in these ten seconds either.
  RunSeconds(10);
  EXPECT_EQ(seen_.Sent, 1);
  EXPECT_TRUE(seen_.Errors.empty());
}

TEST_F(ServerCalls, RetryATimeOutThroughTheErrorRuleAndForgetTheFirstAttempt) {
  // The time-out rule refuses, since 0 < 0 is false, so the time-out turns into an error. The
  // error rule then grants one retry, since 0 < 1.
  Request({.TimeoutSeconds = 1, .RetriesOnTimeout = 0, .RetriesOnError = 1});
  RunSeconds(1.1);  // times out, becomes an error, which may be retried
  EXPECT_TRUE(seen_.Errors.empty());
  // Covers the one second until the retry, after which a second attempt is sent. Both sendings
  // reach the same listener.
  RunSeconds(1.1);
  ASSERT_EQ(executor_.Attempts.size(), 2U);
  EXPECT_EQ(seen_.Sent, 2);
  executor_.Attempts[0].OnSuccess(std::string("late"));  // the first attempt is no longer heard
  // Only this result may arrive. If the first attempt were still connected, the late answer would
  // be in the list as well.
  executor_.Last().OnSuccess(std::string("second"));
  EXPECT_EQ(seen_.Results, (std::vector<std::optional<std::string>>{"second"}));

  int sentSeenLate = 0;
  // The new call is already sent when this listener is added, and a listener added during Sent is
  // told at once.
  Request().OnSent(owner_, [&] { ++sentSeenLate; });
  EXPECT_EQ(sentSeenLate, 1);
}

TEST_F(ServerCalls, ReportTheErrorOnceRetriesAreOver) {
  IServerCall<std::string>& call = Request({.RetriesOnError = 2});
  // Two retries make three attempts. Running 1.1 seconds passes the one-second delay, so that Last
  // is the new attempt in the next round.
  for (int attempt = 0; attempt < 3; ++attempt) {
    executor_.Last().OnError(Error("ServiceUnavailable"));
    RunSeconds(1.1);
  }
  EXPECT_EQ(executor_.Attempts.size(), 3U);
  // The first two errors lead to retries and stay hidden from the listener; it hears only the
  // third.
  EXPECT_EQ(seen_.Errors, (std::vector<std::string>{"ServiceUnavailable"}));
  EXPECT_TRUE(logger_.Errors.empty());  // a service that is down is only a warning
  std::vector<std::string> late;
  // A listener added after the end still receives the final error.
  call.OnError(owner_, [&](const Failure& error) { late.push_back(error.Message()); });
  EXPECT_EQ(late, seen_.Errors);
}

TEST_F(ServerCalls, TreatAMissingResultByTheRequestsRule) {
  // The executor throws instead of reporting through the process. The queue has to catch this and
  // turn it into the error of the call, since no other report will come.
  executor_.Throws = true;
  Request();
  EXPECT_EQ(seen_.Errors, (std::vector<std::string>{"cannot start"}));
  EXPECT_NE(logger_.Errors.at(0).find("Server Execution"), std::string::npos);

  executor_.Throws = false;
  // The earlier error is cleared, so that the checks see only the next call.
  seen_ = {};
  Request();
  // The request does not accept null, so a success without a value ends as an error and not as a
  // result.
  executor_.Last().OnSuccess(std::nullopt);
  EXPECT_TRUE(seen_.Results.empty());
  EXPECT_EQ(seen_.Errors.at(0), "Received null result, although Server Call result of type string expected.");

  seen_ = {};
  // The same report under the opposite rule counts as a success, and the empty value itself is
  // delivered.
  Request({.NullIsValid = true});
  executor_.Last().OnSuccess(std::nullopt);
  EXPECT_EQ(seen_.Results, (std::vector<std::optional<std::string>>{std::nullopt}));
}

// One call can feed several mapped calls, each with its own function, and a mapped call passes on
// results that come before or after its listener.
TEST_F(ServerCalls, MapResultsWithSelect) {
  IServerCall<std::string>& call = Request();
  std::vector<std::size_t> lengths;
  IServerCall<std::size_t>& first = call.Select([](const std::string& text) { return text.size(); });
  IServerCall<std::size_t>& second = call.Select([](const std::string& text) { return text.size() * 2; });
  first.OnSuccess(owner_, [&](const std::size_t& length) { lengths.push_back(length); });
  executor_.Last().OnSuccess(std::string("four"));
  // Added after the success, this listener gets its mapped value by replay: 4 letters doubled are
  // 8. The first was told when the result came.
  second.OnSuccess(owner_, [&](const std::size_t& length) { lengths.push_back(length); });
  EXPECT_EQ(lengths, (std::vector<std::size_t>{4, 8}));
}

// One call is running and one waits offline when the queue is disposed. Neither may report a
// cancel.
TEST_F(ServerCalls, EndSilentlyWithTheQueue) {
  Request();
  network_.Connected.Set(false);
  Request();
  queue_.Dispose();
  EXPECT_EQ(seen_.Cancelled, 0);
  // The connection would start the waiting call if the queue still listened; the count of attempts
  // must stay at 1.
  network_.Connected.Set(true);
  EXPECT_EQ(executor_.Attempts.size(), 1U);
}

TEST_F(ServerCalls, BecomePromisesAndProgresses) {
  IServerCall<std::string>& call = Request();
  std::optional<std::string> resolved;
  // The promise and the progress below both listen to the same call before its result, and each
  // must deliver it.
  ToPromise(owner_, call, false).Then(owner_, [&](const std::optional<std::string>& value) { resolved = value; });
  const auto progress = ToOperationProgress(owner_, call);
  std::optional<std::string> result;
  progress.Success().Subscribe(owner_, [&](const std::string& value) { result = value; });
  executor_.Last().OnSuccess(std::string("ok"));
  EXPECT_EQ(resolved, "ok");
  EXPECT_EQ(result, "ok");

  // This call is neither started by its executor nor let through by the network, so its progress
  // must show no start and stay at 0.
  ScriptedExecutor never;
  never.StartsAtOnce = false;
  network_.Connected.Set(false);
  IServerCall<std::string>& waiting = queue_.Request(never, TestRequest());
  const auto waitingProgress = ToOperationProgress(owner_, waiting);
  bool started = false;
  waitingProgress.Start().Subscribe(owner_, [&] { started = true; });
  EXPECT_FALSE(started);
  EXPECT_EQ(waitingProgress.Progress().Value(), 0);
}

TEST(ServerCallPromises, ContinueOnlyAfterResolving) {
  CompositeDisposable owner;
  bool called = false;
  // A rejected promise skips the continuation and hands its own reason on to the promise that is
  // returned.
  const Promise<int> rejected = ContinueWith(owner, Promise<int>::Rejected(Error("no")), [&](int) {
    called = true;
    return Promise<int>::Resolved(1);
  });
  std::string reason;
  rejected.Then(
      owner, [] {}, [&](const Failure& failure) { reason = failure.Message(); });
  EXPECT_FALSE(called);
  EXPECT_EQ(reason, "no");

  // The continuation runs with 2, and the promise it returns decides the outcome: as 2 > 1, its
  // rejection becomes that of the whole chain.
  const Promise<int> continued = ContinueWith(owner, Promise<int>::Resolved(2), [](int value) {
    return value > 1 ? Promise<int>::Rejected(Error("too big")) : Promise<int>::Resolved(value);
  });
  continued.Then(
      owner, [] {}, [&](const Failure& failure) { reason = failure.Message(); });
  EXPECT_EQ(reason, "too big");
}

// A request told apart by its name alone, which appears only in its text. The logger tests never
// run it, so its time-out and retry answers play no part there.
struct NamedRequest final : IServerCallRequest {
  explicit NamedRequest(std::string name) : Name(std::move(name)) {}
  double Timeout() const override { return 5; }
  bool NullIsValidResult() const override { return false; }
  bool ShouldRetryOnTimeout(int) const override { return true; }
  bool ShouldRetryOnError(const Failure&, int) const override { return true; }
  double TimeUntilRetry() const override { return 1; }
  // Spread over lines on purpose, so that the test can see the logger bring the text onto one
  // line.
  std::string ToString() const override { return "{\n  \"Url\": \"" + Name + "\"\n}"; }
  std::string Name;
};

// A call that keeps failing the same way while it is tried again is written once, on one line, and once more when it
// gets through; another call, or another failure of the same call, is written at once.
TEST(ServerCallLogger, WritesARepeatedFailureOnceAndItsRecovery) {
  LogLines log;
  ServerCallLogger logger(log);
  const NamedRequest bundle("bundles/one"), other("bundles/two");
  const Failure failure = Error("404");

  for (int retry = 0; retry < 5; ++retry) logger.Error(bundle, failure, "404 during Server Execution");
  ASSERT_EQ(log.Lines.size(), 1U);
  EXPECT_EQ(log.Lines[0].find('\n'), std::string::npos) << log.Lines[0];
  EXPECT_NE(log.Lines[0].find("404 during Server Execution"), std::string::npos);
  EXPECT_NE(log.Lines[0].find("\"Url\": \"bundles/one\""), std::string::npos) << log.Lines[0];

  logger.Error(other, failure, "404 during Server Execution");
  // The request and failure object are the same as before; only the message differs, and that is
  // enough to make it another failure.
  logger.Error(bundle, failure, "timed out");
  EXPECT_EQ(log.Lines.size(), 3U) << "another call and another failure are written";

  logger.Succeeded(bundle);
  logger.Succeeded(bundle);
  ASSERT_EQ(log.Lines.size(), 4U) << "a recovery is written once";
  EXPECT_NE(log.Lines[3].find("Got through again"), std::string::npos);
  // The same message was written before the recovery, so it can appear again only because the
  // success cleared the memory of this call.
  logger.Error(bundle, failure, "timed out");
  EXPECT_EQ(log.Lines.size(), 5U) << "a failure after the recovery is new";
}

// However many calls fail, the logger remembers only so many, and forgets the oldest first.
TEST(ServerCallLogger, ForgetsTheOldestOfManyFailingCalls) {
  LogLines log;
  ServerCallLogger logger(log);
  const Failure failure = Error("down");
  std::vector<NamedRequest> requests;
  for (int i = 0; i < 100; ++i) requests.emplace_back("call " + std::to_string(i));
  for (const auto& request : requests) logger.Error(request, failure, "down");
  // A repeat of the last call adds no line, so its failure is still held.
  logger.Error(requests.back(), failure, "down");
  EXPECT_EQ(log.Lines.size(), 100U) << "the newest is still remembered";
  // The first call is written anew, so the logger holds fewer than the 100 calls that failed.
  logger.Error(requests.front(), failure, "down");
  EXPECT_EQ(log.Lines.size(), 101U) << "the oldest was forgotten";
}

}  // namespace
}  // namespace lw
