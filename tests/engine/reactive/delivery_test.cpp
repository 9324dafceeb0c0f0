/*
 * Publishes through subjects, properties, commands and reactive containers, and checks who hears
 * what, in which order, and what is left afterwards. Handlers write to a local log, or a Recorder
 * gathers the values for comparison. Most subscriptions belong to a CompositeDisposable, whose end
 * silences them; some tests end that owner or the publisher in the middle of a delivery.
 */
#include <memory>

#include "engine/core/errors.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/command.h"
#include "engine/reactive/dictionary.h"
#include "support/recorder.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(Delivery, HandlersMaySubscribeUnsubscribeAndPublish) {
  CompositeDisposable owner;
  Subject<int> subject;
  std::string log;
  const auto note = [&log](char name) { return [&log, name](int value) { log += name + std::to_string(value); }; };
  Disposable sibling;
  subject.Subscribe(owner, note('a'));
  // The inner round for 2 runs to its end first, a2 c2 d2, before the outer one goes on with c1.
  // So d, which joined during 1, hears 2 but not 1. First has to end before it calls this, or
  // publishing 2 would call it again.
  subject.First().Subscribe(owner, [&] {
    sibling.Dispose();
    subject.Subscribe(owner, note('d'));
    subject.OnNext(2);
  });
  sibling = subject.Subscribe(owner, note('b'));
  subject.Subscribe(owner, note('c'));

  subject.OnNext(1);
  subject.OnNext(3);

  EXPECT_EQ(log, "a1a2c2d2c1a3c3d3");
}

TEST(Delivery, AHandlerMayEndItsOwnerAndDestroyThePublisher) {
  auto owner = std::make_unique<CompositeDisposable>();
  auto property = std::make_unique<ReactiveProperty<std::string>>();
  std::string seen;
  // The handler reads its copy after both resets, so delivery must keep the closure alive until it
  // returns. Forty characters outgrow the usual small-string buffer, which puts the copy on the
  // heap.
  const std::string suffix(40, '!');
  property->Skip(1).Subscribe(*owner, [&, suffix](const std::string& value) {
    owner.reset();
    property.reset();
    seen = value + suffix;
  });
  property->Skip(1).Subscribe(*owner, [] { ADD_FAILURE() << "its owner has ended"; });
  Recorder outsider(*property);

  property->Set("bye");

  EXPECT_EQ(seen, "bye" + suffix);
  EXPECT_EQ(outsider.Values.back(), "bye");
}

TEST(Delivery, AnEndedOwnerGetsNothingAndADroppedHandleKeepsItsSubscription) {
  ReactiveProperty<int> property(1);
  CompositeDisposable ended;
  ended.Dispose();
  property.Subscribe(ended, [] { ADD_FAILURE(); });

  int calls = 0;
  (void)property.SubscribeWithoutOwner([&] { ++calls; });
  // Subscribing already delivered the present 1, so this makes the second call.
  property.Set(2);
  EXPECT_EQ(calls, 2);
}

TEST(Delivery, HandlersAreReleasedWhenEitherSideEnds) {
  const auto token = std::make_shared<int>();
  CompositeDisposable owner;
  Subject<int> subject;
  const auto subscribe = [&](const Observable<int>& stream) {
    // The subject is observed through two paths, and both must be let go. Predicate and handler
    // each hold the token, so its count shows any closure left behind.
    return CombineLatest(stream, stream, std::plus()).Where([token] { return true; }).Subscribe(owner, [token] {});
  };

  subscribe(subject).Dispose();
  EXPECT_FALSE(subject.HasObservers());
  // The temporary subject dies with this statement, which ends the subscription from the
  // publisher's side while the owner lives on.
  const Disposable orphan = subscribe(Subject<int>());
  EXPECT_TRUE(orphan.IsDisposed());
  EXPECT_EQ(token.use_count(), 1);
}

TEST(Delivery, OrderSurvivesManySubscribersComingAndGoing) {
  CompositeDisposable owner;
  Subject<> subject;
  std::vector<int> order;
  std::vector<Disposable> subscriptions;
  for (int i = 0; i < 20; ++i) subscriptions.push_back(subject.Subscribe(owner, [&, i] { order.push_back(i); }));
  for (std::size_t i = 0; i < 20; ++i) {
    if (i % 7 != 3) subscriptions[i].Dispose();
  }
  subject.OnNext();
  EXPECT_EQ(order, (std::vector{3, 10, 17}));
}

TEST(Delivery, ErrorsReachThePublisherAndLeaveTheSubjectUsable) {
  CompositeDisposable owner;
  Subject<int> subject;
  subject.Subscribe(owner, [](int value) {
    if (value == 1) throw ArgumentError("one");
  });
  Recorder later(subject);

  EXPECT_THROW(subject.OnNext(1), ArgumentError);
  subject.OnNext(2);
  EXPECT_EQ(later.Values, std::vector{2});
  // The first subscriber takes no errors, so the failure is thrown back at the publisher. A later
  // subscriber is still told of it.
  EXPECT_THROW(subject.OnError(IoError("unheard")), IoError);
  EXPECT_EQ(Recorder(subject).Error, "unheard");
}

TEST(Property, ReplaysDropsEqualValuesAndCanBeForced) {
  const auto property = ReactiveProperty<int>::WithoutValue();
  Recorder early(property);
  EXPECT_FALSE(property.HasValue());
  // The first 0 is news because there was no value yet; the second is dropped as equal.
  for (const int value : {0, 0, 5}) property.Set(value);
  property.SetValueAndForceNotify(5);

  EXPECT_EQ(early.Values, (std::vector{0, 5, 5}));
  EXPECT_EQ(Recorder(property).Values, std::vector{5});
}

TEST(Property, ValuesWithoutEqualityAlwaysNotify) {
  struct Opaque {};
  ReactiveProperty<std::vector<Opaque>> property;
  Recorder seen(property);
  property.Set({});
  EXPECT_EQ(seen.Values.size(), 2U);
}

TEST(Property, EverySubscriberEndsOnTheValueThatAHandlerSet) {
  CompositeDisposable owner;
  ReactiveProperty<int> level;
  // Setting 10 calls this handler again, and the equal value then ends the recursion. Unlike a
  // subject's nested OnNext, view gets 15 before 10.
  level.Subscribe(owner, [&](int value) { level.Set(std::min(value, 10)); });
  Recorder view(level);

  level.Set(15);

  EXPECT_EQ(view.Values, (std::vector{0, 15, 10}));
  EXPECT_EQ(level.Value(), 10);
}

TEST(Property, ADerivedOneFollowsUntilItsOwnerEnds) {
  CompositeDisposable owner;
  Subject<int> source;
  const ReadOnlyProperty<int> derived = source.ToReadOnlyProperty(owner, 7);
  EXPECT_EQ(derived.Value(), 7);
  source.OnNext(8);
  owner.Dispose();
  source.OnNext(9);
  EXPECT_EQ(derived.Value(), 8);
}

TEST(Command, RunsOnlyWhileAllowedAndNeverAfterItsOwner) {
  CompositeDisposable owner;
  ReactiveProperty<bool> affordable;
  const ReactiveCommand<int> buy(owner, affordable);
  Recorder bought(buy);

  EXPECT_FALSE(buy.Execute(1));
  affordable.Set(true);
  EXPECT_TRUE(buy.Execute(2));
  // The condition is still true here, so the refusal below comes from the owner's end alone.
  owner.Dispose();
  EXPECT_FALSE(buy.Execute(3));
  EXPECT_FALSE(buy.CanExecute().Value());
  EXPECT_EQ(bought.Values, std::vector{2});
}

TEST(Collection, TellsOfEachChange) {
  ReactiveCollection<char> list({'a'});
  Recorder counts(list.ObserveCountChanged(true));
  Recorder removed(list.ObserveRemove());
  Recorder moved(list.ObserveMove());
  Recorder replaced(list.ObserveReplace());

  list.Add('c');
  list.Insert(1, 'b');
  // Turns a, b, c into b, c, a. Removing c from index 1 later leaves two items, so the same move
  // is then out of range.
  list.Move(0, 2);
  list.Replace(0, 'B');
  EXPECT_TRUE(list.Remove('c'));
  EXPECT_FALSE(list.Remove('c'));
  EXPECT_THROW(list.Move(0, 2), ArgumentOutOfRangeError);
  EXPECT_EQ(list.Items(), (std::vector{'B', 'a'}));
  list.Clear();
  list.Clear();

  EXPECT_EQ(counts.Values, (std::vector{1, 2, 3, 2, 0}));
  EXPECT_EQ(removed.Values.at(0).Index, 1);
  EXPECT_EQ(moved.Values.at(0).Value, 'a');
  EXPECT_EQ(replaced.Values.at(0).OldValue, 'b');
}

TEST(Dictionary, TellsAdditionsFromReplacements) {
  ReactiveDictionary<std::string, int> map;
  Recorder counts(map.ObserveCountChanged());
  Recorder replaced(map.ObserveReplace());
  Recorder removed(map.ObserveRemove());

  map.Set("coal", 1);
  // The key exists, so this is told as a replacement and adds no count.
  map.Set("coal", 2);
  EXPECT_FALSE(map.Remove("gold"));
  EXPECT_TRUE(map.Remove("coal"));

  EXPECT_EQ(counts.Values, (std::vector{1, 0}));
  EXPECT_EQ(replaced.Values.at(0).OldValue, 1);
  EXPECT_EQ(removed.Values.at(0).Value, 2);
}

}  // namespace
}  // namespace lw
