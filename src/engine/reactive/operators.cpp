/*
 * Implements the stream operators on values passed as const void*. Nearly all are built with
 * Create, whose lambda runs for a subscriber and feeds the source into its sink through a handler;
 * state made inside that lambda belongs to that one subscription. A value pointer may refer to a
 * local of the sender, so an operator that keeps a value copies it into a Box first. Handlers can
 * be re-entered while Next runs, which is why state is updated before Next is called.
 */
#include "engine/reactive/stream.h"
#include "engine/reactive/timers.h"

namespace lw::rx {
namespace {

OnValue PassTo(const SinkRef& out) {
  return [out](const void* value) { out->Next(value); };
}

// For side streams, such as a stop or a trigger, whose completion must not complete the result.
void IgnoreEnd() {}

// Completes a sink when the last of the streams that feed it has completed.
class Feeders {
 public:
  // Copies share one count, as each stream gets its own copy as end handler. With 3 streams the
  // ends take it to 2, 1 and 0, and the last one completes the sink.
  Feeders(SinkRef out, std::size_t count) : out_(std::move(out)), count_(std::make_shared<std::size_t>(count)) {}

  void Join() const { ++*count_; }
  void operator()() const {
    if (--*count_ == 0) out_->Complete();
  }

 private:
  SinkRef out_;
  std::shared_ptr<std::size_t> count_;
};

// The value that a time-based operator holds back, and its timer.
struct HeldValue {
  void Release(const SinkRef& out) {
    // The slot is emptied before Next, so a value stored while Next runs is kept for later. An
    // empty slot sends nothing.
    if (const Box held = std::exchange(value, {})) out->Next(held.Get());
  }

  Box value;
  Disposable timer;
  bool windowOpen = false;
};

// With 1 second and values a at 0, b at 0.3 and c at 0.6, a passes at once, b is overwritten, and
// c passes at 1, opening a window until 2. If nothing is held by then, the windows stop and the
// next value passes at once.
void OpenThrottleWindow(const SinkRef& out, const std::shared_ptr<HeldValue>& held, double seconds, TimeBase base) {
  held->windowOpen = true;
  const auto close = [=] {
    held->windowOpen = false;
    if (!held->value) return;
    // Reopened before the release, so a value that the release provokes is held back instead of
    // passing at once.
    OpenThrottleWindow(out, held, seconds, base);
    held->Release(out);
  };
  After(*out.Get(), seconds, close, base);
}

}  // namespace

Stream Stream::Of(std::vector<Box> values) {
  return Create([values = std::move(values)](const SinkRef& out) {
    for (const Box& value : values) out->Next(value.Get());
    out->Complete();
  });
}

Stream Stream::Throw(Failure failure) {
  return Create([failure = std::move(failure)](const SinkRef& out) { out->Fail(failure); });
}

Stream Stream::Defer(Callback<Stream()> make) {
  return Create([make = std::move(make)](const SinkRef& out) { make().Attach(out); });
}

Stream Stream::Merge(std::vector<Stream> streams) {
  // With no streams nobody would ever call the Feeders, and the result would not complete.
  if (streams.empty()) return Of({});
  return Create([streams = std::move(streams)](const SinkRef& out) {
    // The count is full before the first Feed, so a stream that completes while being subscribed
    // to cannot end the merge before the others have joined.
    const Feeders feeders(out, streams.size());
    for (const Stream& stream : streams) stream.Feed(out, PassTo(out), feeders);
  });
}

Stream Stream::CombineLatest(std::vector<Stream> streams, std::vector<Copier> copiers) {
  struct Latest {
    std::vector<Box> values;
    std::size_t missing;
  };
  return Create([streams = std::move(streams), copiers = std::move(copiers)](const SinkRef& out) {
    const auto latest = std::make_shared<Latest>(Latest{std::vector<Box>(streams.size()), streams.size()});
    // No input will ever call store, so the one empty list is sent here.
    if (streams.empty()) {
      out->Next(&latest->values);
      return out->Complete();
    }
    const Feeders feeders(out, streams.size());
    for (std::size_t index = 0; index < streams.size(); ++index) {
      // `state` is a plain reference; the `latest` captured beside it keeps its target alive as
      // long as the handler.
      const auto store = [out, &state = *latest, latest, index, copy = copiers[index]](const void* value) {
        Box& slot = state.values[index];
        // Counts only a stream's first value. With two streams, a's first value takes missing from
        // 2 to 1, a's second leaves it, and b's first makes it 0 and sends the first list.
        if (!slot) --state.missing;
        slot = copy(value);
        if (state.missing != 0) return;
        const std::vector<Box> snapshot = state.values;  // the receiver may make an input change again
        out->Next(&snapshot);
      };
      streams[index].Feed(out, store, feeders);
    }
  });
}

Stream Stream::Transform(Callback<void(const void*, Sink&)> step) const {
  return Create([source = *this, step = std::move(step)](const SinkRef& out) {
    source.Feed(out, [out, &sink = *out.Get(), step](const void* value) { step(value, sink); });
  });
}

Stream Stream::Where(Predicate predicate) const {
  return Transform([predicate = std::move(predicate)](const void* value, Sink& out) {
    if (predicate(value)) out.Next(value);
  });
}

Stream Stream::WhereFlagIs(bool wanted) const {
  return Transform([wanted](const void* value, Sink& out) {
    if (As<bool>(value) == wanted) out.Next(value);
  });
}

Stream Stream::Negate() const {
  return Transform([](const void* value, Sink& out) {
    // The receiver gets a pointer to this local, valid only until Next returns.
    const bool negated = !As<bool>(value);
    out.Next(&negated);
  });
}

Stream Stream::AsUnit() const {
  return Transform([](const void*, Sink& out) {
    const Unit unit;
    out.Next(&unit);
  });
}

Stream Stream::Do(OnValue action) const {
  return Transform([action = std::move(action)](const void* value, Sink& out) {
    // Runs before the value is passed on; if it throws, the value goes no further.
    action(value);
    out.Next(value);
  });
}

Stream Stream::DoOnCompleted(OnEnd action) const {
  return Create([source = *this, action = std::move(action)](const SinkRef& out) {
    source.Feed(out, PassTo(out), [out, action] {
      action();
      out->Complete();
    });
  });
}

Stream Stream::Take(int count) const {
  // Completes without subscribing to the source; the handler below completes only on a value that
  // takes the count to 0.
  if (count <= 0) return Of({});
  return Create([source = *this, count](const SinkRef& out) {
    source.Feed(out, [out, left = count](const void* value) mutable {
      // The count drops before Next, so if passing the last value makes the source emit again, the
      // nested value finds 0 and is dropped.
      if (left == 0) return;
      const bool last = --left == 0;
      out->Next(value);
      if (last) out->Complete();
    });
  });
}

Stream Stream::TakeWhile(Predicate predicate) const {
  return Transform([predicate = std::move(predicate)](const void* value, Sink& out) {
    // The first value that fails the test is not passed on; it only completes the result.
    predicate(value) ? out.Next(value) : out.Complete();
  });
}

Stream Stream::TakeUntil(Stream stop) const {
  return Create([source = *this, stop = std::move(stop)](const SinkRef& out) {
    // Fed before the source, so a stop that emits while being subscribed to completes the result
    // ahead of the source's first value.
    stop.Feed(
        out, [out](const void*) { out->Complete(); }, IgnoreEnd);
    source.Attach(out);
  });
}

Stream Stream::Skip(int count) const {
  return Create([source = *this, count](const SinkRef& out) {
    source.Feed(out, [out, left = count](const void* value) mutable {
      if (left <= 0) return out->Next(value);
      --left;
    });
  });
}

Stream Stream::SkipWhile(Predicate predicate) const {
  return Create([source = *this, predicate = std::move(predicate)](const SinkRef& out) {
    source.Feed(out, [out, predicate, skipping = true](const void* value) mutable {
      // Once false, skipping stays false and the predicate is not called again. Skipping while
      // below 3, the values 1, 3, 2 give 3, 2.
      skipping = skipping && predicate(value);
      if (!skipping) out->Next(value);
    });
  });
}

Stream Stream::SkipLatestValueOnSubscribe() const {
  return Create([source = *this](const SinkRef& out) {
    // Shared with the handler, which reads false for all that arrives during Feed and true once
    // Feed has returned.
    const auto subscribed = std::make_shared<bool>(false);
    source.Feed(out, [out, subscribed](const void* value) {
      if (*subscribed) out->Next(value);
    });
    *subscribed = true;
  });
}

Stream Stream::DistinctUntilChanged(Copier copy, Comparer same) const {
  return Create([source = *this, copy, same](const SinkRef& out) {
    source.Feed(out, [out, copy, same, last = Box()](const void* value) mutable {
      // Compares with the last value passed on, not with all earlier ones: 1, 1, 2, 1 gives 1, 2,
      // 1.
      if (last && same(last.Get(), value)) return;
      last = copy(value);
      out->Next(value);
    });
  });
}

Stream Stream::StartWith(Box value) const {
  return Create([source = *this, value = std::move(value)](const SinkRef& out) {
    out->Next(value.Get());
    source.Attach(out);
  });
}

Stream Stream::Concat(Stream next) const {
  return Create([source = *this, next = std::move(next)](const SinkRef& out) {
    // The next stream is subscribed to only when the source completes, and takes over the same
    // sink, so its end is the end of the result.
    source.Feed(out, PassTo(out), [out, next] { next.Attach(out); });
  });
}

Stream Stream::SwitchMap(Callback<Stream(const void*)> map) const {
  struct Current {
    Disposable subscription;
    bool innerRunning = false;
    bool outerRunning = true;
  };
  return Create([source = *this, map = std::move(map)](const SinkRef& out) {
    const auto current = std::make_shared<Current>();
    // Makes the end handler for one of the two flags. Whichever of the source and the newest inner
    // stream ends last completes the result.
    const auto ended = [out, current](bool Current::*which) {
      return [out, current, which] {
        (*current).*which = false;
        if (!current->innerRunning && !current->outerRunning) out->Complete();
      };
    };
    const auto follow = [out, current, map, ended](const void* value) {
      // The inner stream gets a sink of its own, so that a switch can dispose it without ending
      // the result.
      const SinkRef inner(new Sink(
          PassTo(out), [out](const Failure& failure) { out->Fail(failure); }, ended(&Current::innerRunning)));
      // Recorded before it starts: its first value may already cause the next switch.
      std::exchange(current->subscription, inner->Subscription()).Dispose();
      // Must come before Attach: an inner stream that completes during Attach clears the flag, and
      // setting it afterwards would keep the result from completing.
      current->innerRunning = true;
      out->Add(inner->Subscription());
      map(value).Attach(inner);
    };
    source.Feed(out, follow, ended(&Current::outerRunning));
  });
}

Stream Stream::SelectMany(Callback<Stream(const void*)> map) const {
  return Create([source = *this, map = std::move(map)](const SinkRef& out) {
    // The 1 stands for the source itself. If it emits twice and ends, the count goes 2, 3, 2, and
    // the two inner streams take it to 0.
    const Feeders feeders(out, 1);
    const auto join = [out, map, feeders](const void* value) {
      // Joins before feeding, as the inner stream may complete during Feed.
      feeders.Join();
      map(value).Feed(out, PassTo(out), feeders);
    };
    source.Feed(out, join, feeders);
  });
}

Stream Stream::Delay(Copier copy, double seconds, TimeBase base) const {
  return Create([source = *this, copy, seconds, base](const SinkRef& out) {
    // Values and completion wait equally long, so completion does not get ahead of the last
    // values.
    const auto later = [out, seconds, base](OnEnd action) { After(*out.Get(), seconds, std::move(action), base); };
    source.Feed(
        out, [out, copy, later](const void* value) { later([out, held = copy(value)] { out->Next(held.Get()); }); },
        [out, later] { later([out] { out->Complete(); }); });
  });
}

Stream Stream::Throttle(Copier copy, double seconds, TimeBase base) const {
  return Create([source = *this, copy, seconds, base](const SinkRef& out) {
    const auto held = std::make_shared<HeldValue>();
    // Each value replaces the held one and restarts the wait. With 1 second, a at 0 and b at 0.5
    // give only b, at 1.5.
    const auto restart = [=](const void* value) {
      held->value = copy(value);
      held->timer.Dispose();
      held->timer = After(
          *out.Get(), seconds, [held, out] { held->Release(out); }, base);
    };
    // Completion does not wait for the quiet time: the held value is sent at once, ahead of the
    // end.
    source.Feed(out, restart, [held, out] {
      held->Release(out);
      out->Complete();
    });
  });
}

Stream Stream::ThrottleSinceLast(Copier copy, double seconds, TimeBase base) const {
  return Create([source = *this, copy, seconds, base](const SinkRef& out) {
    source.Feed(out, [=, held = std::make_shared<HeldValue>()](const void* value) {
      if (held->windowOpen) {
        held->value = copy(value);
        return;
      }
      // Opened before Next, so a value that arrives during Next is held for the end of the window.
      OpenThrottleWindow(out, held, seconds, base);
      out->Next(value);
    });
  });
}

Stream Stream::Sample(Copier copy, Stream trigger) const {
  return Create([source = *this, copy, trigger = std::move(trigger)](const SinkRef& out) {
    source.Feed(out, [=, held = std::make_shared<HeldValue>()](const void* value) {
      // The value is stored before the trigger is fed, so a trigger that emits on subscription
      // releases it at once. Values a and b before the trigger give only b.
      if (std::exchange(held->value, copy(value))) return;  // already waiting for the trigger
      trigger.Take(1).Feed(
          out, [held, out](const void*) { held->Release(out); }, IgnoreEnd);
    });
  });
}

Stream Stream::Pairwise(Copier copy) const {
  return Create([source = *this, copy](const SinkRef& out) {
    source.Feed(out, [out, copy, last = Box()](const void* value) mutable {
      // The first value only fills `last`; 1, 2, 3 gives (1, 2) and (2, 3). The local Box keeps
      // the older value alive during Next, even if `last` is replaced meanwhile.
      const Box previous = std::exchange(last, copy(value));
      const ValuePair pair{previous.Get(), value};
      if (previous) out->Next(&pair);
    });
  });
}

Stream Stream::WithLatestFrom(Stream other, Copier copyOther) const {
  return Create([source = *this, other = std::move(other), copyOther](const SinkRef& out) {
    const auto latest = std::make_shared<Box>();
    // Fed first, so that a current value of the other stream is there when the source emits during
    // its own subscription.
    other.Feed(
        out, [latest, copyOther](const void* value) { *latest = copyOther(value); }, IgnoreEnd);
    source.Feed(out, [out, latest](const void* value) {
      // Held locally, as the other stream may replace the latest value during Next. While it has
      // none, source values are dropped.
      const Box second = *latest;
      const ValuePair pair{value, second.Get()};
      if (second) out->Next(&pair);
    });
  });
}

}  // namespace lw::rx
