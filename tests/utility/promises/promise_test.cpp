/*
 * Settles promises by hand and reads back what reached their callbacks, from plain settlement
 * through chains, timeouts and the dispatcher to conversion from streams, optionals and unions.
 * Callbacks are registered under an owner, and ending it drops them. OutcomeOf turns an outcome
 * into text to compare, and the fixture gathers log messages so that a test can demand silence as
 * well as a warning.
 */
#include "utility/promises/promise.h"

#include "engine/core/engine_log.h"
#include "engine/reactive/subject.h"
#include "support/test_support.h"
#include "utility/promises/to_promise.h"

namespace lw {
namespace {

class PromiseTest : public testing::Test {
 protected:
  PromiseTest() {
    EngineLog::Listen(owner, [this](EngineLogType, const std::string& message) { log += message; });
  }

  // The value, "!" and the reason, or "pending".
  template <class T>
  static std::string OutcomeOf(const Promise<T>& promise) {
    // The callbacks refer to the local outcome, so they hang on an owner that ends with this call;
    // a promise still pending would otherwise write to it later.
    CompositeDisposable asking;
    std::string outcome = "pending";
    promise.Then(
        asking, [&](const T& value) { outcome = rx::Describe<T>(&value); },
        [&](const Failure& reason) { outcome = "!" + reason.Message(); });
    return outcome;
  }

  CompositeDisposable owner;
  std::string log;
  PromiseFacade<int> source;
  const Promise<int> one = Promise<int>::Resolved(1);
  const Promise<int> failed = Promise<int>::Rejected(IoError("x"));
};

TEST_F(PromiseTest, TheFirstSettlementWinsAndRunsCallbacksInOrder) {
  std::string calls;
  source.Then(owner, [&](int value) { calls += std::to_string(value); }).Then(owner, [&] {
    // While callbacks run the promise still counts as pending, yet its value is fixed: the 7 is
    // ignored without a log line, and a callback added here still runs, which gives "1b".
    EXPECT_TRUE(source.IsPending());
    source.Resolve(7);
    source.Then(owner, [&] { calls += 'b'; });
  });
  source.Resolve(1);
  source.Reject(IoError("late"));

  EXPECT_EQ(calls, "1b");
  EXPECT_EQ(OutcomeOf(source), "1");
  EXPECT_EQ(log, "Tried to reject an already resolved promise.\nExisting value: 1\nNew reason: late");
}

TEST_F(PromiseTest, AnUnhandledRejectionThrows) {
  EXPECT_THROW(failed.Then(owner, [] {}), PromiseException);
  source.Then(owner, [] {});
  // The throw comes before the promise settles, so it can be rejected again. Finally counts as
  // handling, which lets the second rejection through.
  EXPECT_THROW(source.Reject(IoError("x")), PromiseException);
  EXPECT_TRUE(source.IsPending());
  source.Finally(owner, [] {});
  source.Reject(IoError("y"));
  EXPECT_EQ(OutcomeOf(source), "!y");
}

TEST_F(PromiseTest, CallbacksAreDroppedWithTheirOwnerAndThenARejectionIsNoError) {
  const auto token = std::make_shared<int>();
  source.Then(owner, [token] { ADD_FAILURE(); });
  owner.Dispose();
  // Only the local pointer is left: disposal destroys the callback and what it captured instead of
  // just muting it.
  EXPECT_EQ(token.use_count(), 1);
  source.Reject(IoError("x"));
  one.Then(owner, [] { ADD_FAILURE(); });
}

TEST_F(PromiseTest, ACallbackMayDestroyThePromiseAndEndItsOwner) {
  auto answer = std::make_unique<PromiseFacade<bool>>();
  answer->ThenIfFalse(owner, [] { ADD_FAILURE(); }).ThenIfTrue(owner, [&] {
    // This frees the promise in the middle of its own Resolve. The callback registered last must
    // stay silent because its owner has ended.
    answer.reset();
    owner.Dispose();
  });
  answer->Then(owner, [] { ADD_FAILURE(); });
  answer->Resolve(true);
  EXPECT_FALSE(answer);
}

TEST_F(PromiseTest, ADisposedCopyIsSilent) {
  const PromiseFacade<int> copy = CreateDisposablePromise(owner, source);
  copy.Then(owner, [] { ADD_FAILURE(); });
  copy.Dispose();
  source.Resolve(1);
  // The disposed copy reports itself resolved but calls no one, so OutcomeOf still reads
  // "pending".
  EXPECT_TRUE(copy.IsResolved());
  EXPECT_EQ(OutcomeOf(copy), "pending");
  EXPECT_EQ(log, "");
}

TEST_F(PromiseTest, ChainsMapRecoverAndPassRejectionsOn) {
  const auto plus10 = [](int value) { return value + 10; };
  const auto toOne = [this] { return one; };
  const auto toFailed = [this] { return failed; };
  EXPECT_EQ(OutcomeOf(one.ThenSelect(owner, plus10)), "11");
  EXPECT_EQ(OutcomeOf(failed.ThenSelect(owner, plus10)), "!x");
  EXPECT_EQ(OutcomeOf(failed.Catch(owner, [] { return 5; })), "5");
  EXPECT_EQ(OutcomeOf(failed.TryToCatch(owner, toOne)), "1");
  EXPECT_EQ(OutcomeOf(one.ThenContinueWith(owner, toFailed)), "!x");
  EXPECT_EQ(OutcomeOf(Promise<bool>::Resolved(false).ThenConditionally(owner, toFailed, toOne)), "1");

  // WaitFor delays the outcome without changing it: source settles with 2, and waiting still gives
  // the 1 of the promise it was called on.
  const Promise<int> waiting = one.WaitFor(owner, [this] { return source; });
  EXPECT_EQ(OutcomeOf(waiting), "pending");
  source.Resolve(2);
  EXPECT_EQ(OutcomeOf(waiting), "1");
}

TEST_F(PromiseTest, AThrowingMapRejectsOnlyWhileTheChainIsBeingMade) {
  const auto jam = []() -> int { throw ArgumentError("jam"); };
  EXPECT_EQ(OutcomeOf(one.ThenSelect(owner, jam)), "!jam");
  // A thrown error becomes a rejection where the reason is a Failure; with std::string as the
  // reason type it reaches the caller.
  EXPECT_THROW((Promise<int, std::string>::Resolved(1).ThenSelect(owner, jam)), ArgumentError);

  const Promise<int> later = source.ThenSelect(owner, jam);
  // Here the map runs inside Resolve, so its exception leaves through that call and neither
  // promise settles.
  EXPECT_THROW(source.Resolve(1), ArgumentError);
  EXPECT_TRUE(source.IsPending());
  EXPECT_EQ(OutcomeOf(later), "pending");
}

TEST_F(PromiseTest, WaitAllWaitsForBothAndJoinsTheirFailures) {
  EXPECT_EQ(OutcomeOf(WaitAll(owner, one, one)), "{}");
  EXPECT_EQ(OutcomeOf(WaitAll(owner, one, failed)), "!x");
  EXPECT_EQ(OutcomeOf(WaitAll(owner, failed, one)), "!x");
  // One failure does not end the wait: the reasons are joined, "x" and "y" to "xy", once both
  // promises have settled.
  const Promise<> both = WaitAll(owner, failed, source);
  EXPECT_EQ(OutcomeOf(both), "pending");
  source.Reject(IoError("y"));
  EXPECT_EQ(OutcomeOf(both), "!xy");
}

TEST_F(PromiseTest, TimeoutRejectsOnlyTheSlow) {
  bool timedOut = false;
  const Promise<int> quick = one.Timeout(owner, 1);
  source.Timeout(owner, 1).Handle(owner, [&](const Failure& reason) { timedOut = reason.Is<TimeoutError>(); });
  source.Timeout(owner, 1).Then(owner, [] { ADD_FAILURE(); });
  RunSeconds(1);
  EXPECT_TRUE(timedOut);
  EXPECT_EQ(OutcomeOf(quick), "1");
  // What the slow one does after its time ran out settles nothing a second time.
  source.Reject(IoError("too late"));
  EXPECT_EQ(log, "");
}

TEST_F(PromiseTest, TheDispatcherDelaysValuesButNotRejections) {
  const Promise<int> posted = one.ThenWithDispatcher(owner);
  // Even a promise resolved beforehand hands its value over on a later frame, while a rejection is
  // there at once.
  EXPECT_EQ(OutcomeOf(posted), "pending");
  EXPECT_EQ(OutcomeOf(failed.ThenWithDispatcher(owner)), "!x");
  RunFrames();
  EXPECT_EQ(OutcomeOf(posted), "1");
}

TEST_F(PromiseTest, BridgesToAndFromStreams) {
  Subject<int> stream;
  const Promise<int> first = FirstToPromise(owner, stream);
  stream.OnNext(3);
  EXPECT_EQ(OutcomeOf(first), "3");
  EXPECT_FALSE(stream.HasObservers());
  EXPECT_EQ(OutcomeOf(FirstToPromise(owner, one.ToObservable())), "1");
  EXPECT_EQ(OutcomeOf(FirstToPromise(owner, failed.ToObservable())), "!x");
  // A stream that ends without a value rejects the promise instead of leaving it pending for good.
  EXPECT_TRUE(OutcomeOf(FirstToPromise(owner, Observable<int>::Empty())).starts_with("!IObservable was completed"));
}

TEST_F(PromiseTest, ComesFromOptionalsAndUnions) {
  EXPECT_EQ(OutcomeOf(ToPromise(std::optional(4))), "4");
  EXPECT_EQ(OutcomeOf(ToPromise(std::optional<int>())), "!Unable to Extract value of type: int");
  EXPECT_EQ(OutcomeOf(ToPromise(Either<int, Failure>::CreateB(IoError("x")))), "!x");
}

}  // namespace
}  // namespace lw
