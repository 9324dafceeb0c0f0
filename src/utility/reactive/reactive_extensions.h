#pragma once

// The game's own stream operators. The most used ones (IfTrue, Negate, SkipLatestValueOnSubscribe, ThrottleSinceLast,
// MergeAsUnit, ToReadOnlyProperty) come with Observable itself.

#include <memory>
#include <optional>
#include <vector>

#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/timers.h"
#include "utility/optional/optional.h"

namespace lw {

// The latest values folded into one, once every stream has emitted. No streams give true, false and 0.
Observable<bool> CombineUsingAnd(const std::vector<Observable<bool>>& streams);
Observable<bool> CombineUsingAnd(const std::vector<ReadOnlyProperty<bool>>& properties);
Observable<bool> CombineUsingOr(const std::vector<Observable<bool>>& streams);
Observable<bool> CombineUsingOr(const std::vector<ReadOnlyProperty<bool>>& properties);
Observable<int> CombineToSum(const std::vector<Observable<int>>& streams);
Observable<int> CombineToSum(const std::vector<ReadOnlyProperty<int>>& properties);

template <class... More>
Observable<bool> CombineUsingAnd(const Observable<bool>& first, const More&... more) {
  return CombineUsingAnd(std::vector<Observable<bool>>{first, more...});
}
template <class... More>
Observable<bool> CombineUsingOr(const Observable<bool>& first, const More&... more) {
  return CombineUsingOr(std::vector<Observable<bool>>{first, more...});
}
template <class... More>
Observable<int> CombineToSum(const Observable<int>& first, const More&... more) {
  return CombineToSum(std::vector<Observable<int>>{first, more...});
}

Observable<double> MultiplyBy(const Observable<double>& source, double factor);

// A unit, or a call of `action` with the latest values, whenever any stream emits after all have.
template <class... T>
Observable<Unit> CombineAsUnit(const Observable<T>&... streams) {
  return CombineLatest(std::vector<Observable<Unit>>{streams.AsUnit()...}).AsUnit();
}
template <class A, class B, class F>
Disposable SubscribeCombined(IDisposer& owner, const Observable<A>& a, const Observable<B>& b, F action) {
  const auto run = [action](const A& x, const B& y) mutable { return action(x, y), Unit{}; };
  return CombineLatest(a, b, run).Subscribe(owner, [] {});
}
template <class A, class B, class C, class F>
Disposable SubscribeCombined(IDisposer& owner, const Observable<A>& a, const Observable<B>& b, const Observable<C>& c,
                             F action) {
  const auto run = [action](const A& x, const B& y, const C& z) mutable { return action(x, y, z), Unit{}; };
  return CombineLatest(a, b, c, run).Subscribe(owner, [] {});
}

namespace rx {
// Emits a std::vector<Box>.
Stream CombineGrowing(const Observable<Stream>& streams, Copier copy);
}  // namespace rx

// Combine-latest over a set of streams that keeps growing. Each list holds the latest values in order of arrival, up to
// the first stream that has not emitted yet.
template <AnyObservable S>
auto CombineLatest(const Observable<S>& streams) {
  using T = typename S::ValueType;
  return rx::Unbox<T>(rx::CombineGrowing(streams.Select([](const S& s) { return s.Untyped(); }), &rx::Box::Copy<T>));
}

// Streams of optional values. Flatten keeps the values that are present.
template <class T>
Observable<T> Flatten(const Observable<std::optional<T>>& source) {
  return source.IfNotNull().Select([](const std::optional<T>& optional) { return *optional; });
}
template <class T, class F>
auto Select(const Observable<std::optional<T>>& source, F map) {
  return source.Select([map](const std::optional<T>& optional) { return Select(optional, map); });
}
template <class T, class F>
Disposable SubscribeIfPresent(IDisposer& owner, const Observable<std::optional<T>>& source, F handler) {
  return Flatten(source).Subscribe(owner, std::move(handler));
}
template <class T>
Disposable SubscribeIfNotPresent(IDisposer& owner, const Observable<std::optional<T>>& source, Action handler) {
  return source.Where([](const std::optional<T>& optional) { return !optional; }).Subscribe(owner, std::move(handler));
}

// Calls `subscribe(entryOwner, entry)` for each entry of each list. That owner ends when the next list arrives.
template <class T, class F>
Disposable SubscribeForEachEntry(IDisposer& owner, const Observable<std::vector<T>>& lists, F subscribe) {
  const auto perList = [subscribe](const std::vector<T>& list) {
    return Observable<Unit>::Create([subscribe, list](const Observer<Unit>& observer) mutable {
      for (const T& entry : list) subscribe(observer.Owner(), entry);
      observer.Owner().OnDisposal([observer] {});  // nothing feeds this subscription, yet it has to last
    });
  };
  return lists.SwitchMap(perList).Subscribe(owner, [] {});
}

// The values for which `condition(previous, current)` holds. The first value never passes.
template <class T, class F>
Observable<T> RegisterChange(const Observable<T>& source, F condition) {
  return source.Pairwise()
      .Where([condition](const Change<T>& change) { return condition(change.Previous, change.Current); })
      .Select([](const Change<T>& change) { return change.Current; });
}
template <class T>
Observable<T> RegisterIncrease(const Observable<T>& source) {
  return RegisterChange(source, [](const T& previous, const T& current) { return previous < current; });
}
template <class T>
Observable<T> RegisterDecrease(const Observable<T>& source) {
  return RegisterChange(source, [](const T& previous, const T& current) { return current < previous; });
}

// What to do when the source completes without a value. Once any subscriber has had one, it no longer counts as empty.
// For a single value, or a fallback that is made only when needed, pass Observable's Return or Defer.
template <class T>
Observable<T> IfEmpty(const Observable<T>& source, const Observable<T>& fallback) {
  const auto empty = std::make_shared<bool>(true);
  return source.Do([empty] { *empty = false; }).Concat(Observable<T>::Defer([empty, fallback] {
    return *empty ? fallback : Observable<T>::Empty();
  }));
}
template <class T>
Observable<T> DoIfEmpty(const Observable<T>& source, Action action) {
  return IfEmpty(source, Observable<T>::Empty().DoOnCompleted(std::move(action)));
}

// After a value, waits for that many frames or fixed steps and passes the latest one.
template <class T>
Observable<T> SampleFrame(const Observable<T>& source, int frameCount = 1,
                          FrameCountType type = FrameCountType::Update) {
  const Observable<Unit> ticks = type == FrameCountType::Update        ? EveryUpdate()
                                 : type == FrameCountType::FixedUpdate ? EveryFixedUpdate()
                                                                       : EveryLateUpdate();
  return source.Sample(ticks.Skip(frameCount - 1));
}

// `accumulate` of the list of latest values, and `startValue` until all streams have emitted.
template <AnyObservable S, class F, class R>
ReadOnlyProperty<R> ToCombinedReadOnlyProperty(IDisposer& owner, const std::vector<S>& all, F accumulate,
                                               R startValue) {
  return CombineLatest(all)
      .Select([accumulate](const auto& values) -> R { return accumulate(values); })
      .ToReadOnlyProperty(owner, std::move(startValue));
}

// How many values the source has sent. The second form does not count a property's current value.
template <class T>
ReadOnlyProperty<int> ToPublishedAmount(IDisposer& owner, const Observable<T>& source) {
  return source.Select([count = 0]() mutable { return ++count; }).ToReadOnlyProperty(owner);
}
template <class T>
ReadOnlyProperty<int> ToPublishedAmountAfterDefault(IDisposer& owner, const Observable<T>& source) {
  return ToPublishedAmount(owner, source.SkipLatestValueOnSubscribe());
}

// Runs the action now if the source has no current value to give, and returns the source.
template <AnyObservable S>
S IfNoOnNextOnSubscribe(const S& source, const Action& action) {
  bool silent = true;
  source.SubscribeWithoutOwner([&silent] { silent = false; }).Dispose();
  if (silent) action();
  return source;
}

// SwitchMap that runs once, from now until the owner ends, whether or not anyone listens. It never completes.
template <class T, class F>
auto ToReactiveSwitch(IDisposer& owner, const Observable<T>& source, F map) {
  using U = typename rx::ResultOf<F, T>::ValueType;
  const Subject<U> output;
  source.SwitchMap(std::move(map)).Subscribe(owner, [output](const U& value) { output.OnNext(value); });
  return Observable<U>(output);
}

}  // namespace lw
