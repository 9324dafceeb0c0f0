/*
 * Feeds subjects and properties by hand and compares what the stream helpers emit, then does the
 * same for the collection updates and the queue processor. What matters in most tests is order:
 * which stream spoke first, and whether a Recorder was attached before or after a value went by.
 * Properties hand their current value to a new subscriber and plain subjects do not, and several
 * expected lists rest on that difference.
 */
#include "utility/reactive/reactive_extensions.h"

#include "support/recorder.h"
#include "support/test_support.h"
#include "utility/reactive/collection_extensions.h"
#include "utility/reactive/observable_queue_processor.h"

namespace lw {
namespace {

TEST(ReactiveExtensions, FoldsWaitForEveryStream) {
  CompositeDisposable owner;
  ReactiveProperty<bool> yes(true);
  Subject<bool> flag;
  Subject<int> count;
  Recorder all(CombineUsingAnd(yes, flag));
  Recorder any(CombineUsingOr(yes.Negate(), flag));
  Recorder sum(CombineToSum(count, Observable<int>::Return(10)));
  Recorder units(CombineAsUnit(flag, count));
  // Both entries are the same stream, so one 3 fills both places and gives 9. Until then the
  // property holds the -1.
  const auto size = ToCombinedReadOnlyProperty(
      owner, std::vector{count, count}, [](const std::vector<int>& values) { return values[0] * values[1]; }, -1);
  int chosen = 0;
  SubscribeCombined(owner, flag, count, [&](bool wanted, int value) { chosen = wanted ? value : -1; });

  flag.OnNext(false);
  flag.OnNext(true);
  EXPECT_EQ(size.Value(), -1);
  count.OnNext(3);

  EXPECT_EQ(all.Values, (std::vector{false, true}));
  EXPECT_EQ(any.Values, (std::vector{false, true}));
  EXPECT_EQ(sum.Values, std::vector{13});
  EXPECT_EQ(units.Values.size(), 1U);
  EXPECT_EQ(size.Value(), 9);
  EXPECT_EQ(chosen, 3);
}

TEST(ReactiveExtensions, AGrowingCombineStopsAtTheFirstSilentStream) {
  Subject<Subject<int>> streams;
  const Subject<int> x, y, z;
  Recorder lists(CombineLatest(streams));
  // Copies of a Subject share one stream, so x.OnNext reaches the copy handed over here.
  for (const auto& stream : {x, y, z}) streams.OnNext(stream);
  streams.OnCompleted();
  x.OnNext(1);
  // The list is cut before the silent y, so this 3 only repeats {1}; it shows up once y has a
  // value.
  z.OnNext(3);
  y.OnNext(2);
  EXPECT_EQ(lists.Values, (std::vector<std::vector<int>>{{1}, {1}, {1, 2, 3}}));
  EXPECT_FALSE(lists.Completed);
  for (const auto& stream : {x, y, z}) stream.OnCompleted();
  EXPECT_TRUE(lists.Completed);
}

TEST(ReactiveExtensions, StreamsOfOptionals) {
  CompositeDisposable owner;
  ReactiveProperty<std::optional<int>> offer;
  std::string log;
  SubscribeIfPresent(owner, Select(offer, std::negate()), [&](int value) { log += std::to_string(value); });
  SubscribeIfNotPresent(owner, offer, [&] { log += '_'; });
  offer.Set(0);
  offer.Set(2);
  offer.Set(std::nullopt);
  // A zero counts as present. The first '_' comes from the empty value that the property holds at
  // subscription.
  EXPECT_EQ(log, "_0-2_");
}

TEST(ReactiveExtensions, EntriesOfAListEndBeforeThoseOfTheNextBegin) {
  CompositeDisposable owner;
  ReactiveProperty<std::vector<char>> list({'a', 'b'});
  std::string log;
  SubscribeForEachEntry(owner, list, [&](IDisposer& entryOwner, char name) {
    log += name;
    entryOwner.OnDisposal([&] { log += '-'; });
  });
  EXPECT_EQ(log, "ab");
  list.Set({'c'});
  owner.Dispose();
  // Both old entries end before 'c' begins, hence the two dashes in front of it; the last dash
  // comes from disposing the outer owner.
  EXPECT_EQ(log, "ab--c-");
}

TEST(ReactiveExtensions, ChangesAndEmptyStreams) {
  using Ints = Observable<int>;
  const Ints values = Ints::From({1, 3, 2, 5});
  EXPECT_EQ(Recorder(RegisterIncrease(values)).Values, (std::vector{3, 5}));
  EXPECT_EQ(Recorder(RegisterDecrease(values)).Values, std::vector{2});
  EXPECT_EQ(Recorder(IfEmpty(values.First(), Ints::Return(9))).Values, std::vector{1});
  EXPECT_EQ(Recorder(IfEmpty(Ints::Empty(), Ints::Return(9))).Values, std::vector{9});

  std::string log;
  EXPECT_TRUE(Recorder(DoIfEmpty(Ints::Empty(), [&] { log += 'e'; })).Completed);
  // A property gives its value during the subscription, so 'p' is not added; a Subject has none to
  // give.
  IfNoOnNextOnSubscribe(ReactiveProperty<int>(), [&] { log += 'p'; });
  IfNoOnNextOnSubscribe(Subject<int>(), [&] { log += 's'; });
  EXPECT_EQ(log, "es");
}

TEST(ReactiveExtensions, CountsAndSwitchesRunFromTheMomentTheyAreMade) {
  CompositeDisposable owner;
  ReactiveProperty<std::size_t> index;
  const std::vector<ReactiveProperty<int>> inner(2);
  const auto all = ToPublishedAmount(owner, index);
  const auto changes = ToPublishedAmountAfterDefault(owner, index);
  // The switch subscribes to inner[0] when it is made, so the starting 0 has gone by before the
  // Recorder listens. Moving to inner[1] brings the 5, and the later 6 comes from a stream already
  // left.
  Recorder switched(ToReactiveSwitch(owner, index, [&](std::size_t i) { return inner[i]; }));
  inner[1].Set(5);
  index.Set(1);
  inner[0].Set(6);
  EXPECT_EQ(all.Value(), 2);
  EXPECT_EQ(changes.Value(), 1);
  EXPECT_EQ(switched.Values, std::vector{5});
}

TEST(ReactiveExtensions, SampleFramePassesTheLatestValueOnTheNthTick) {
  Subject<int> source;
  Recorder samples(SampleFrame(source, 3));
  source.OnNext(1);
  RunFrames(2);
  source.OnNext(2);
  EXPECT_TRUE(samples.Values.empty());
  // On the third tick the 2 goes out: it replaced the 1 without restarting the count. The ten
  // ticks further down pass the 3 only once, as nothing newer follows it.
  RunFrames(1);
  source.OnNext(3);
  EXPECT_EQ(samples.Take(), std::vector{2});
  RunFrames(10);
  EXPECT_EQ(samples.Take(), std::vector{3});
}

// In these, a letter stands for the same thing in either case.
bool SameLetter(char a, char b) {
  return std::tolower(a) == std::tolower(b);
}

TEST(CollectionUpdate, ReplacesOrUpdatesWhatStays) {
  ReactiveCollection<char> letters({'x', 'w', 'y'});
  // 'Y' takes the place of 'y', 'x' and 'w' go, and the unmatched 'Z' is added at the end.
  UpdateWithNewValues(letters, {'Z', 'Y'}, SameLetter);
  EXPECT_EQ(letters.Items(), (std::vector{'Y', 'Z'}));
  std::string updates;
  // With an update function the old item stays and the function gets the pair, so 'Z' is kept and
  // not replaced by 'z'.
  UpdateWithNewValues(letters, {'a', 'z'}, SameLetter, [&](char old, char fresh) { updates += {old, fresh}; });
  EXPECT_EQ(letters.Items(), (std::vector{'Z', 'a'}));
  EXPECT_EQ(updates, "Zz");
}

TEST(CollectionUpdate, TheStableFormEndsInTheNewOrderWithTheOldItems) {
  const auto ignore = [](char, char) {};
  // This must start sorted, capitals before 'n', for next_permutation to go through all 120
  // orders.
  std::vector<char> fresh{'A', 'B', 'C', 'D', 'n'};
  do {
    const ReactiveCollection<char> letters({'a', 'b', 'x', 'c', 'd'});
    UpdateStableWithNewValues(letters, fresh, SameLetter, ignore);
    std::vector<char> expected = fresh;
    // The old items are lower case, so a result in lower case shows that they were kept and not
    // replaced by their matches.
    for (char& letter : expected) letter = static_cast<char>(std::tolower(letter));
    ASSERT_EQ(letters.Items(), expected);
  } while (std::next_permutation(fresh.begin(), fresh.end()));

  // 'A' and 'a' both claim the single old 'a', which is an error.
  EXPECT_THROW(UpdateStableWithNewValues(ReactiveCollection<char>({'a'}), {'A', 'a', 'n'}, SameLetter, ignore),
               InvalidOperationError);
}

TEST(QueueProcessor, RunsOneItemAtATimeAndOutlivesFailures) {
  std::string started;
  Subject<int> answer;
  ObservableQueueProcessor<char, int> queue(
      [&](char item) {
        started += item;
        return item == 'f' ? Observable<int>::Throw(IoError("f")) : Observable<int>(answer);
      },
      SameLetter);
  Recorder results(queue.Results());
  Recorder failures(queue.Failures());
  // 'A' matches the waiting 'a', which is dropped, and queues at the back: the order becomes b, f,
  // A, c.
  for (const char item : {'a', 'b', 'f', 'A', 'c'}) queue.Enqueue(item);
  EXPECT_EQ(started, "");

  queue.SetEnabled(true);
  EXPECT_EQ(started, "b");
  // One value finishes 'b' although answer does not complete. 'f' fails at once, so 'A' starts
  // within this same call.
  answer.OnNext(1);
  queue.SetEnabled(false);
  // Disabling lets the running 'A' deliver its 2 but keeps 'c' from starting.
  answer.OnNext(2);

  EXPECT_EQ(started, "bfA");
  EXPECT_EQ(results.Values, (std::vector{1, 2}));
  EXPECT_EQ(failures.Values.size(), 1U);
}

}  // namespace
}  // namespace lw
