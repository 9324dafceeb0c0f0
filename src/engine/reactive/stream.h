#pragma once

// The untyped core of the reactive library. Values pass as `const void*`, so every operator is compiled once.
// Game code uses the typed face in observable.h.
//
// References point downstream only: a producer keeps its sinks, and a sink keeps the next one. Upstream there are only
// disposables, which keep nothing alive.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/disposable.h"
#include "engine/reactive/failure.h"
#include "engine/reactive/ref.h"

namespace lw {

// The value of a stream that only says that something happened.
struct Unit {
  bool operator==(const Unit&) const = default;
};

// Game time follows the time scale; unscaled time does not. Neither passes while the application is paused.
enum class TimeBase { Game, Unscaled };

namespace rx {

class Broadcaster;
class Sink;

using SinkRef = Ref<Sink>;
using OnValue = Callback<void(const void*)>;
using OnFailure = Callback<void(const Failure&)>;
using OnEnd = Action;
using Predicate = Callback<bool(const void*)>;
using Comparer = bool (*)(const void*, const void*);

// The receiving end of one subscription, and the owner of all that feeds it. Whoever calls it holds a reference for
// the length of the call, which is what lets a handler end its own subscription.
class Sink final : public Counted, public IDisposer {
 public:
  // Without `onFailure` a failure is thrown at whoever reported it.
  Sink(OnValue onValue, OnFailure onFailure, OnEnd onEnd);
  // A sink that feeds `out`: its failure goes on to `out`, and so does its completion unless there is an `onEnd`. It
  // keeps `out` itself, which spares the two callbacks that would otherwise hold it: every operator makes one of these.
  Sink(OnValue onValue, SinkRef out, OnEnd onEnd);
  ~Sink() override;

  void Next(const void* value) {
    if (open_) onValue_(value);
  }
  void Fail(const Failure& failure);
  void Complete();

  bool IsOpen() const { return open_; }
  const Disposable& Subscription() const { return subscription_; }
  void Add(Disposable item) override;

 private:
  friend class Broadcaster;

  void Close();

  OnValue onValue_;
  OnFailure onFailure_;
  OnEnd onEnd_;
  SinkRef out_;
  CompositeDisposable upstream_;
  Disposable subscription_;
  Broadcaster* broadcaster_ = nullptr;
  // 32 bits, beside the flag: there are tens of thousands of sinks.
  std::uint32_t slot_ = 0;
  bool open_ = true;
};

// What can be subscribed to.
class Source : public Counted {
 public:
  virtual void Attach(const SinkRef& sink) = 0;
};

// A source that sends each value to all its sinks, in the order in which they were attached.
class Broadcaster : public Source {
 public:
  ~Broadcaster() override;

  void Attach(const SinkRef& sink) override;
  bool HasSinks() const { return sinks_.size() > vacancies_; }

  // A sink attached during a delivery does not get that value; one closed during it gets nothing more.
  void Emit(const void* value);

  // Ends every subscription, present and future, with completion or with the failure.
  void End(std::optional<Failure> failure = std::nullopt);

 protected:
  // Called from inside a handler: gives the value under way to the sinks that have not had it yet.
  void FinishDelivery();

 private:
  friend class Sink;
  class Delivery;

  void Detach(Sink& sink);
  void Compact();

  std::vector<SinkRef> sinks_;
  std::size_t vacancies_ = 0;
  Delivery* delivery_ = nullptr;
  bool ended_ = false;
  std::optional<Failure> failure_;
};

// A stream of values of some type. An empty one never emits.
class Stream {
 public:
  Stream() = default;
  explicit Stream(Source* source) : source_(source) {}

  static Stream Create(Callback<void(const SinkRef&)> attach);
  static Stream Of(std::vector<Box> values);
  static Stream Throw(Failure failure);
  static Stream Defer(Callback<Stream()> make);
  static Stream Merge(std::vector<Stream> streams);

  // Emits the latest values of all the streams, as a std::vector<Box>.
  static Stream CombineLatest(std::vector<Stream> streams, std::vector<Copier> copiers);

  Source* GetSource() const { return source_.Get(); }
  void Attach(const SinkRef& sink) const;
  Disposable Subscribe(IDisposer* owner, OnValue onValue) const;
  Disposable Subscribe(IDisposer* owner, OnValue onValue, OnFailure onFailure, OnEnd onEnd) const;

  // Subscribes on behalf of `out`, which gets the failure and, unless there is an `onEnd`, the completion.
  Disposable Feed(const SinkRef& out, OnValue onValue, OnEnd onEnd = {}) const;

  // Runs `step` for each value; it passes on what it likes.
  Stream Transform(Callback<void(const void*, Sink&)> step) const;

  // The operators of Observable.
  Stream Where(Predicate predicate) const;
  Stream WhereFlagIs(bool wanted) const;
  Stream Negate() const;
  Stream AsUnit() const;
  Stream Do(OnValue action) const;
  Stream DoOnCompleted(OnEnd action) const;
  Stream Take(int count) const;
  Stream TakeWhile(Predicate predicate) const;
  Stream TakeUntil(Stream stop) const;
  Stream Skip(int count) const;
  Stream SkipWhile(Predicate predicate) const;
  Stream SkipLatestValueOnSubscribe() const;
  Stream DistinctUntilChanged(Copier copy, Comparer same) const;
  Stream StartWith(Box value) const;
  Stream Concat(Stream next) const;
  Stream SwitchMap(Callback<Stream(const void*)> map) const;
  Stream SelectMany(Callback<Stream(const void*)> map) const;
  Stream Delay(Copier copy, double seconds, TimeBase base) const;
  Stream Throttle(Copier copy, double seconds, TimeBase base) const;
  Stream ThrottleSinceLast(Copier copy, double seconds, TimeBase base) const;
  Stream Sample(Copier copy, Stream trigger) const;

  // These two emit a ValuePair: the previous and the current value, or this stream's and the other's.
  Stream Pairwise(Copier copy) const;
  Stream WithLatestFrom(Stream other, Copier copyOther) const;

 private:
  Ref<Source> source_;
};

struct ValuePair {
  const void* First;
  const void* Second;
};

}  // namespace rx
}  // namespace lw
