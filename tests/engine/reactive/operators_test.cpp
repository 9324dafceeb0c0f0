/*
 * Runs streams through the operators and compares what comes out with the expected values. The
 * first test uses a source that sends its whole list and completes while being subscribed to; the
 * others drive subjects and properties by hand, so the order of calls decides the outcome. The
 * timed tests move the clock with RunSeconds.
 */
#include "engine/core/errors.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "support/recorder.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(Operators, GiveTheirValuesAndCompleteAfreshForEachSubscriber) {
  using Ints = Observable<int>;
  // The closing 1 tells similar operators apart: TakeWhile has ended at the 3, Where still passes
  // the 1, and so does SkipWhile, which stops testing after the 3.
  const Ints source = Ints::From({1, 2, 2, 3, 1});
  const auto below3 = [](int value) { return value < 3; };
  const auto twice = [](int value) { return Ints::From({value, -value}); };
  const struct {
    const char* name;
    Ints stream;
    // Scan gives 10 + 1 = 11, then 11 + 2 = 13; the last Pairwise difference is 1 - 3 = -2.
    // WithLatestFrom gives 1 + 10 and 2 + 10, as the other stream has reached 10 before the source
    // starts.
    std::vector<int> expected;
  } cases[] = {
      {"Where", source.Where(below3), {1, 2, 2, 1}},
      {"Take", source.Take(2), {1, 2}},
      {"Take none", source.Take(0), {}},
      {"TakeWhile", source.TakeWhile(below3), {1, 2, 2}},
      {"Skip", source.Skip(3), {3, 1}},
      {"SkipWhile", source.SkipWhile(below3), {3, 1}},
      {"SkipLatestValueOnSubscribe", source.SkipLatestValueOnSubscribe(), {}},
      {"DistinctUntilChanged", source.DistinctUntilChanged(), {1, 2, 3, 1}},
      {"Scan", source.Scan(10, std::plus()), {11, 13, 15, 18, 19}},
      {"Pairwise", source.Pairwise().Select([](auto pair) { return pair.Current - pair.Previous; }), {1, 0, 1, -2}},
      {"StartWith, Concat", source.First().StartWith(0).Concat(Ints::Return(9)), {0, 1, 9}},
      {"Merge", Merge(source.Take(2), source.Skip(4)), {1, 2, 1}},
      {"SelectMany", source.Take(2).SelectMany(twice), {1, -1, 2, -2}},
      {"SwitchMap", source.Take(2).SwitchMap(twice), {1, -1, 2, -2}},
      {"WithLatestFrom", source.Take(2).WithLatestFrom(Ints::From({5, 10}), std::plus()), {11, 12}},
  };
  for (const auto& [name, stream, expected] : cases) {
    // The second round fails if a count or running total is kept in the stream rather than in each
    // subscription.
    for (int subscriber = 0; subscriber < 2; ++subscriber) {
      const Recorder seen(stream);
      EXPECT_EQ(seen.Values, expected) << name;
      EXPECT_TRUE(seen.Completed) << name;
    }
  }
}

TEST(Operators, FlagsAndChanges) {
  ReactiveProperty<bool> flag(true);
  Recorder on(flag.IfTrue());
  Recorder off(flag.IfFalse());
  Recorder changes(flag.SkipLatestValueOnSubscribe().Negate());
  flag.Set(false);
  flag.Set(true);
  EXPECT_EQ(on.Values, (std::vector{true, true}));
  EXPECT_EQ(off.Values, std::vector{false});
  EXPECT_EQ(changes.Values, (std::vector{true, false}));
}

TEST(Operators, CombineLatestWaitsForAllAndPassesFailures) {
  ReactiveProperty<int> count(1);
  Subject<std::string> ore;
  Recorder seen(CombineLatest(count, ore, [](int n, const std::string& name) { return std::to_string(n) + name; }));
  // Nothing comes out until ore has a value, so the 1 is replaced unseen.
  count.Set(2);
  ore.OnNext("coal");
  count.Set(3);
  ore.OnError(IoError("caved in"));
  count.Set(4);
  EXPECT_EQ(seen.Values, (std::vector<std::string>{"2coal", "3coal"}));
  EXPECT_EQ(seen.Error, "caved in");
}

TEST(Operators, SwitchFollowsOnlyTheNewestEvenWhenItsFirstValueSwitchesAgain) {
  CompositeDisposable owner;
  ReactiveProperty<int> first(1);
  ReactiveProperty<int> second(10);
  Subject<ReadOnlyProperty<int>> selected;
  std::vector<int> seen;
  selected.Switch().Subscribe(owner, [&](int value) {
    seen.push_back(value);
    // Switches while first is still handing over its value on subscription. It must be let go even
    // so, or its 2 would show up.
    if (value == 1) selected.OnNext(second);
  });

  selected.OnNext(first);
  first.Set(2);
  second.Set(11);

  EXPECT_EQ(seen, (std::vector{1, 10, 11}));
}

TEST(Operators, TakeUntilLetsGoOfBothStreams) {
  Subject<int> values;
  Subject<> stop;
  Recorder seen(values.TakeUntil(stop));
  values.OnNext(1);
  stop.OnNext();
  values.OnNext(2);
  EXPECT_EQ(seen.Values, std::vector{1});
  EXPECT_TRUE(seen.Completed);
  EXPECT_FALSE(values.HasObservers() || stop.HasObservers());
}

TEST(Operators, DelayKeepsOrderAndThrottleWaitsForQuiet) {
  Subject<int> source;
  Recorder delayed(source.Delay(1));
  Recorder throttled(source.Throttle(1));
  source.OnNext(1);
  RunSeconds(0.5);
  // Restarts the throttle's wait at 0.5 s, so 1 is dropped and 2 passes at 1.5 s.
  source.OnNext(2);
  RunSeconds(0.5);
  EXPECT_EQ(delayed.Take(), std::vector{1});
  EXPECT_TRUE(throttled.Values.empty());
  RunSeconds(0.5);
  EXPECT_EQ(delayed.Take(), std::vector{2});
  EXPECT_EQ(throttled.Values, std::vector{2});
}

TEST(Operators, ThrottleSinceLastPassesTheFirstAndTheLastOfABurst) {
  Subject<int> source;
  Recorder seen(source.ThrottleSinceLast(1));
  for (const int value : {1, 2, 3}) source.OnNext(value);
  EXPECT_EQ(seen.Take(), std::vector{1});
  RunSeconds(1);
  // Passing 3 at 1 s opened a new wait, so 4 is held until 2 s. By 3.5 s that wait is over too,
  // and 5 passes at once.
  source.OnNext(4);
  EXPECT_EQ(seen.Take(), std::vector{3});
  RunSeconds(2.5);
  source.OnNext(5);
  EXPECT_EQ(seen.Take(), (std::vector{4, 5}));
}

}  // namespace
}  // namespace lw
