#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reactive/stream.h"

namespace lw {

template <class T>
class Observable;
template <class T>
class ReadOnlyProperty;

namespace rx {

// Calls a handler with the value, or without it if it takes none.
template <class F, class T>
[[gnu::always_inline]] inline decltype(auto) Call(F& function, const T& value) {
  if constexpr (requires { function(value); }) {
    return function(value);
  } else {
    static_assert(
        requires { function(); }, "a handler takes the value (by value or const reference) or nothing");
    return function();
  }
}

template <class F, class T>
using ResultOf = std::remove_cvref_t<decltype(Call(std::declval<F&>(), std::declval<const T&>()))>;

template <class T, class F>
OnValue Handler(F function) {
  return [function = std::move(function)](const void* value) mutable { (void)Call(function, As<T>(value)); };
}

template <class T, class F>
Predicate Test(F function) {
  return [function = std::move(function)](const void* value) mutable -> bool { return Call(function, As<T>(value)); };
}

// Standard containers and pairs claim to have == whatever they hold.
template <class T>
consteval bool HasEquality() {
  if constexpr (!requires(const T& value) { value == value; }) {
    return false;
  } else if constexpr (requires { typename T::allocator_type; }) {
    return HasEquality<typename T::value_type>();
  } else if constexpr (requires { typename T::second_type; }) {
    return HasEquality<typename T::first_type>() && HasEquality<typename T::second_type>();
  } else {
    return true;
  }
}

// Whether going from one value to the other is no change. Values that cannot be compared always differ.
template <class T>
bool Same(const void* a, const void* b) {
  if constexpr (std::is_floating_point_v<T>) {
    return As<T>(a) == As<T>(b) || (As<T>(a) != As<T>(a) && As<T>(b) != As<T>(b));
  } else if constexpr (HasEquality<T>()) {
    return As<T>(a) == As<T>(b);
  } else {
    return false;
  }
}

}  // namespace rx

// The subscriber as Observable::Create sees it. It may be kept and called later.
template <class T>
class Observer {
 public:
  explicit Observer(rx::SinkRef sink) : sink_(std::move(sink)) {}

  void OnNext(const T& value) const { rx::SinkRef(sink_)->Next(&value); }
  void OnError(const Failure& failure) const { rx::SinkRef(sink_)->Fail(failure); }
  void OnCompleted() const { rx::SinkRef(sink_)->Complete(); }

  // Ends with the subscription: the owner for whatever produces the values.
  IDisposer& Owner() const { return *sink_.Get(); }

 private:
  rx::SinkRef sink_;
};

template <class T>
struct Change {
  T Previous;
  T Current;
};

// A stream of values, which may end with completion or a failure. It is a cheap handle: pass and return it by value.
// Nothing runs until Subscribe, and each subscription runs the operators anew. Every function given to it may take the
// value or nothing. Subjects, properties and commands are observables too.
template <class T>
class Observable {
 public:
  using ValueType = T;

  // A stream that never emits.
  Observable() = default;
  explicit Observable(rx::Stream stream) : stream_(std::move(stream)) {}

  // Streams that do all they do while they are being subscribed to.
  static Observable Never() { return {}; }
  static Observable Empty() { return Observable(rx::Stream::Of({})); }
  static Observable Return(const T& value) { return Empty().StartWith(value); }
  static Observable Throw(Failure failure) { return Observable(rx::Stream::Throw(std::move(failure))); }
  static Observable From(const std::vector<T>& values) {
    std::vector<rx::Box> boxes;
    for (const T& value : values) boxes.push_back(rx::Box::Copy<T>(&value));
    return Observable(rx::Stream::Of(std::move(boxes)));
  }

  // For each subscriber, calls `produce(Observer<T>)`, or follows the stream that `make()` returns.
  template <class F>
  static Observable Create(F produce) {
    return Observable(rx::Stream::Create(
        [produce = std::move(produce)](const rx::SinkRef& sink) mutable { produce(Observer<T>(sink)); }));
  }
  template <class F>
  static Observable Defer(F make) {
    return Observable(rx::Stream::Defer([make = std::move(make)]() mutable { return make().Untyped(); }));
  }

  // Calls the handler for each value until the owner ends or the result is disposed. What a handler throws reaches
  // whoever published the value; so does a failure of the stream when there is no `onError`.
  template <class F>
  Disposable Subscribe(IDisposer& owner, F handler) const {
    return stream_.Subscribe(&owner, rx::Handler<T>(std::move(handler)));
  }
  template <class F>
  Disposable Subscribe(IDisposer& owner, F handler, rx::OnFailure onError, rx::OnEnd onCompleted = {}) const {
    return stream_.Subscribe(&owner, rx::Handler<T>(std::move(handler)), std::move(onError), std::move(onCompleted));
  }
  template <class F>
  [[nodiscard]] Disposable SubscribeWithoutOwner(F handler) const {
    return stream_.Subscribe(nullptr, rx::Handler<T>(std::move(handler)));
  }

  // A property that follows this stream from now until the owner ends (property.h). Without an initial value it has
  // none until the stream emits.
  ReadOnlyProperty<T> ToReadOnlyProperty(IDisposer& owner) const;
  ReadOnlyProperty<T> ToReadOnlyProperty(IDisposer& owner, T initial) const;

  // Changing the values.
  template <class F>
  auto Select(F map) const {
    using R = rx::ResultOf<F, T>;
    return Observable<R>(stream_.Transform([map = std::move(map)](const void* value, rx::Sink& out) mutable {
      const R result = rx::Call(map, rx::As<T>(value));
      out.Next(&result);
    }));
  }
  Observable<Unit> AsUnit() const;
  Observable<Change<T>> Pairwise() const {
    return Observable<rx::ValuePair>(stream_.Pairwise(Copier())).Select([](const rx::ValuePair& pair) {
      return Change<T>{rx::As<T>(pair.First), rx::As<T>(pair.Second)};
    });
  }
  template <class R, class F>
  Observable<R> Scan(R seed, F accumulate) const {
    return Observable<R>::Defer([source = *this, seed, accumulate] {
      return source.Select([total = seed, accumulate](const T& value) mutable {
        total = accumulate(total, value);
        return total;
      });
    });
  }

  // Side effects on the way.
  template <class F>
  Observable Do(F action) const {
    return Observable(stream_.Do(rx::Handler<T>(std::move(action))));
  }
  Observable DoOnCompleted(rx::OnEnd action) const { return Observable(stream_.DoOnCompleted(std::move(action))); }

  // Leaving values out. SkipLatestValueOnSubscribe drops all that arrives during Subscribe: only changes pass.
  template <class F>
  Observable Where(F predicate) const {
    return Observable(stream_.Where(rx::Test<T>(std::move(predicate))));
  }
  Observable IfNotNull() const {
    return Where([](const T& value) { return static_cast<bool>(value); });
  }
  Observable DistinctUntilChanged() const { return Observable(stream_.DistinctUntilChanged(Copier(), &rx::Same<T>)); }
  Observable Skip(int count) const { return Observable(stream_.Skip(count)); }
  template <class F>
  Observable SkipWhile(F predicate) const {
    return Observable(stream_.SkipWhile(rx::Test<T>(std::move(predicate))));
  }
  Observable SkipLatestValueOnSubscribe() const { return Observable(stream_.SkipLatestValueOnSubscribe()); }

  // Completing early. First is Take(1): a stream that ends without a value is no error.
  Observable Take(int count) const { return Observable(stream_.Take(count)); }
  Observable First() const { return Take(1); }
  template <class F>
  Observable First(F predicate) const {
    return Where(std::move(predicate)).Take(1);
  }
  template <class F>
  Observable TakeWhile(F predicate) const {
    return Observable(stream_.TakeWhile(rx::Test<T>(std::move(predicate))));
  }
  template <class U>
  Observable TakeUntil(const Observable<U>& stop) const {
    return Observable(stream_.TakeUntil(stop.Untyped()));
  }

  // Streams of flags.
  Observable IfTrue() const requires std::same_as<T, bool> { return Observable(stream_.WhereFlagIs(true)); }
  Observable IfFalse() const requires std::same_as<T, bool> { return Observable(stream_.WhereFlagIs(false)); }
  Observable Negate() const requires std::same_as<T, bool> { return Observable(stream_.Negate()); }

  // Joining streams; Merge and CombineLatest are below the class.
  Observable StartWith(const T& value) const { return Observable(stream_.StartWith(rx::Box::Copy<T>(&value))); }
  Observable Concat(const Observable& next) const { return Observable(stream_.Concat(next.stream_)); }
  template <class U, class F>
  auto WithLatestFrom(const Observable<U>& other, F combine) const {
    return Observable<rx::ValuePair>(stream_.WithLatestFrom(other.Untyped(), &rx::Box::Copy<U>))
        .Select(
            [combine](const rx::ValuePair& pair) { return combine(rx::As<T>(pair.First), rx::As<U>(pair.Second)); });
  }

  // Following the streams that the values stand for: only the newest (Switch, SwitchMap) or all (SelectMany).
  auto Switch() const {
    return SwitchMap([](const T& inner) { return inner; });
  }
  template <class F>
  auto SwitchMap(F map) const {
    return Observable<typename rx::ResultOf<F, T>::ValueType>(stream_.SwitchMap(ToStream(std::move(map))));
  }
  template <class F>
  auto SelectMany(F map) const {
    return Observable<typename rx::ResultOf<F, T>::ValueType>(stream_.SelectMany(ToStream(std::move(map))));
  }

  // Each value, that many seconds later.
  Observable Delay(double seconds, TimeBase base = TimeBase::Game) const {
    return Observable(stream_.Delay(Copier(), seconds, base));
  }
  // The last value of a burst, once the stream has been quiet for that long.
  Observable Throttle(double seconds, TimeBase base = TimeBase::Game) const {
    return Observable(stream_.Throttle(Copier(), seconds, base));
  }
  // At most one value per window: the first at once, and the last one that was held back when the window ends.
  Observable ThrottleSinceLast(double seconds, TimeBase base = TimeBase::Game) const {
    return Observable(stream_.ThrottleSinceLast(Copier(), seconds, base));
  }
  // After a value, waits for the trigger and then passes the latest one.
  template <class U>
  Observable Sample(const Observable<U>& trigger) const {
    return Observable(stream_.Sample(Copier(), trigger.Untyped()));
  }

  // For those who write operators.
  const rx::Stream& Untyped() const { return stream_; }

 private:
  static rx::Copier Copier() { return &rx::Box::Copy<T>; }

  template <class F>
  static Callback<rx::Stream(const void*)> ToStream(F map) {
    return [map = std::move(map)](const void* value) mutable -> rx::Stream {
      return rx::Call(map, rx::As<T>(value)).Untyped();
    };
  }

  rx::Stream stream_;
};

template <class T>
Observable<Unit> Observable<T>::AsUnit() const {
  return Observable<Unit>(stream_.AsUnit());
}

// An observable, subject, property or command.
template <class S>
concept AnyObservable = std::derived_from<S, Observable<typename S::ValueType>>;

namespace rx {

template <class S>
std::vector<Stream> Untyped(const std::vector<S>& streams) {
  std::vector<Stream> untyped;
  for (const S& stream : streams) untyped.push_back(stream.Untyped());
  return untyped;
}

// The typed face of a stream of std::vector<Box>.
template <class T>
Observable<std::vector<T>> Unbox(Stream lists) {
  return Observable<std::vector<Box>>(std::move(lists)).Select([](const std::vector<Box>& boxes) {
    std::vector<T> values;
    values.reserve(boxes.size());
    for (const Box& box : boxes) values.push_back(As<T>(box.Get()));
    return values;
  });
}

template <class F, std::size_t... Index, class... T>
auto Combine(F combine, std::index_sequence<Index...>, const Observable<T>&... streams) {
  using R = std::remove_cvref_t<decltype(combine(std::declval<const T&>()...))>;
  const Stream latest = Stream::CombineLatest({streams.Untyped()...}, {&Box::Copy<T>...});
  return Observable<R>(latest.Transform([combine = std::move(combine)](const void* values, Sink& out) mutable {
    const R result = combine(As<T>(As<std::vector<Box>>(values)[Index].Get())...);
    out.Next(&result);
  }));
}

}  // namespace rx

// The values of all the streams, which are subscribed to in order.
template <class T, class... More>
Observable<T> Merge(const Observable<T>& first, const More&... more) {
  return Observable<T>(rx::Stream::Merge({first.Untyped(), static_cast<const Observable<T>&>(more).Untyped()...}));
}
template <AnyObservable S>
auto Merge(const std::vector<S>& streams) {
  return Observable<typename S::ValueType>(rx::Stream::Merge(rx::Untyped(streams)));
}
template <class... T>
Observable<Unit> MergeAsUnit(const Observable<T>&... streams) {
  return Observable<Unit>(rx::Stream::Merge({streams.Untyped()...}).AsUnit());
}

// `combine` of the latest values, whenever any of the streams emits after all have.
template <class A, class B, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, F combine) {
  return rx::Combine(std::move(combine), std::make_index_sequence<2>(), a, b);
}
template <class A, class B, class C, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c, F combine) {
  return rx::Combine(std::move(combine), std::make_index_sequence<3>(), a, b, c);
}
template <class A, class B, class C, class D, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c, const Observable<D>& d,
                   F combine) {
  return rx::Combine(std::move(combine), std::make_index_sequence<4>(), a, b, c, d);
}
template <class A, class B, class C, class D, class E, class F>
auto CombineLatest(const Observable<A>& a, const Observable<B>& b, const Observable<C>& c, const Observable<D>& d,
                   const Observable<E>& e, F combine) {
  return rx::Combine(std::move(combine), std::make_index_sequence<5>(), a, b, c, d, e);
}

// The latest values as a list. No streams give one empty list.
template <AnyObservable S>
auto CombineLatest(const std::vector<S>& streams) {
  using T = typename S::ValueType;
  const std::vector<rx::Copier> copiers(streams.size(), &rx::Box::Copy<T>);
  return rx::Unbox<T>(rx::Stream::CombineLatest(rx::Untyped(streams), copiers));
}

}  // namespace lw
