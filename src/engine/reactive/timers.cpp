/*
 * Runs delayed and repeating actions from one hook in the frame's Timers phase, and offers timers
 * and frame phases as streams. Each start wraps the action in a counted object and puts it in the
 * heap of its time base; in each turn the entries that are due move to a list of their own and run
 * from there. Cancelling empties the action but leaves the entry, which is skipped when it comes
 * up or swept out earlier.
 */
#include "engine/reactive/timers.h"

#include <algorithm>

#include "engine/core/engine_log.h"
#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"

namespace lw {
namespace {

// Sixty sixtieths of a second must count as one second, whichever way their sum was rounded.
constexpr double TimerTolerance = 1e-6;

struct ScheduledAction final : rx::Counted {
  ScheduledAction(Action work, std::optional<double> repeat) : action(std::move(work)), period(repeat) {}
  // The handle's callback captures this object, so it is disposed here, before a copy held
  // elsewhere could reach an object that is gone.
  ~ScheduledAction() override { handle.Dispose(); }

  Action action;  // empty once the timer has ended
  std::optional<double> period;
  // Moving the action to a local empties the member before the captures are destroyed, so code run
  // by their destructors already finds the timer ended.
  Disposable handle{[this] { const Action released = std::move(action); }};
};

// The timers of one time base.
class TimerQueue {
 public:
  void Add(double due, rx::Ref<ScheduledAction> timer) {
    if (heap_.size() >= sweepAt_) DropCancelled();
    heap_.push_back({due, nextOrder_++, std::move(timer)});
    std::push_heap(heap_.begin(), heap_.end(), IsLater);
  }

  // Whatever is added after this call waits for the next turn.
  void TakeDue(double now) {
    while (!heap_.empty() && heap_.front().due <= now + TimerTolerance) {
      std::pop_heap(heap_.begin(), heap_.end(), IsLater);
      due_.push_back(std::move(heap_.back()));
      heap_.pop_back();
    }
  }

  void RunDue(double now) {
    for (const Entry& entry : due_) Run(entry, now);
    due_.clear();
  }

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    rx::Ref<ScheduledAction> timer;
  };

  static constexpr std::size_t FirstSweep = 64;

  // As the heap's ordering this puts the smallest due time in front, and among equal ones the
  // lowest order number: of two timers due at 2.0 with orders 5 and 7, 5 runs first.
  static bool IsLater(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

  void Run(const Entry& entry, double now) {
    // The copy keeps the callable alive while it runs, even when the member is emptied below or by
    // the action itself.
    const Action action = entry.timer->action;
    if (!action) return;
    if (const std::optional<double> period = entry.timer->period) {
      const double next = entry.due + *period;
      // Queued again before the action runs, so an action that disposes its own timer empties this
      // entry too. With due 1.0 and period 0.5, a turn at 1.1 gives 1.5; a turn at 1.7 has missed
      // that and gives 2.2.
      Add(next > now ? next : now + *period, entry.timer);
    } else {
      entry.timer->handle.Dispose();
    }
    Guarded(action);
  }

  // A long timer that keeps being restarted would otherwise pile up until its old due times pass.
  void DropCancelled() {
    std::erase_if(heap_, [](const Entry& entry) { return !entry.timer->action; });
    std::make_heap(heap_.begin(), heap_.end(), IsLater);
    // With 100 entries left, the next sweep waits until 200 are queued, which spreads its cost.
    sweepAt_ = std::max(FirstSweep, heap_.size() * 2);
  }

  std::vector<Entry> heap_;
  std::vector<Entry> due_;
  std::uint64_t nextOrder_ = 0;
  std::size_t sweepAt_ = FirstSweep;
};

class Scheduler {
 public:
  Scheduler() {
    FrameLoop::Add(hook_, FramePhase::Timers, [this] { RunTurn(); });
  }

  Disposable Start(IDisposer& owner, double delay, std::optional<double> period, Action action, TimeBase base) {
    const rx::Ref<ScheduledAction> timer(new ScheduledAction(std::move(action), period));
    const double wait = delay > 0 ? delay : 0;  // also for NaN
    if (base == TimeBase::Game) {
      game_.Add(FrameLoop::Time() + wait, timer);
    } else {
      unscaled_.Add(FrameLoop::UnscaledTime() + wait, timer);
    }
    return timer->handle.AddTo(owner);
  }

 private:
  void RunTurn() {
    // Both queues pick what is due before either runs, so a zero-length game timer started by an
    // unscaled action still waits for the next turn.
    unscaled_.TakeDue(FrameLoop::UnscaledTime());
    game_.TakeDue(FrameLoop::Time());
    unscaled_.RunDue(FrameLoop::UnscaledTime());
    game_.RunDue(FrameLoop::Time());
  }

  TimerQueue game_;
  TimerQueue unscaled_;
  CompositeDisposable hook_;
};

Disposable StartPeriodic(IDisposer& owner, double delay, double period, Action action, TimeBase base) {
  // A negative or NaN period becomes zero, which fires once a turn; NaN in a due time would spoil
  // the heap order.
  return ProcessWide<Scheduler>().Start(owner, delay, period > 0 ? period : 0, std::move(action), base);
}

Observable<Unit> EveryPhase(FramePhase phase) {
  return Observable<Unit>::Create([phase](const Observer<Unit>& observer) {
    FrameLoop::Add(observer.Owner(), phase, [observer] { observer.OnNext({}); });
  });
}

}  // namespace

Disposable After(IDisposer& owner, double seconds, Action action, TimeBase base) {
  return ProcessWide<Scheduler>().Start(owner, seconds, std::nullopt, std::move(action), base);
}

Disposable Every(IDisposer& owner, double seconds, Action action, TimeBase base) {
  return StartPeriodic(owner, seconds, seconds, std::move(action), base);
}

Disposable Post(IDisposer& owner, Action action) {
  return After(owner, 0, std::move(action), TimeBase::Unscaled);
}

Observable<Unit> Timer(double seconds, TimeBase base) {
  return Timer(seconds, seconds, base).Take(1).AsUnit();
}

Observable<std::int64_t> Timer(double firstAfter, double period, TimeBase base) {
  return Observable<std::int64_t>::Create([=](const Observer<std::int64_t>& observer) {
    const auto tick = [observer, count = std::int64_t{0}]() mutable { observer.OnNext(count++); };
    StartPeriodic(observer.Owner(), firstAfter, period, tick, base);
  });
}

Observable<std::int64_t> Interval(double period, TimeBase base) {
  return Timer(period, period, base);
}

Observable<Unit> EveryUpdate() {
  return EveryPhase(FramePhase::Update);
}

Observable<Unit> EveryLateUpdate() {
  return EveryPhase(FramePhase::LateUpdate);
}

Observable<Unit> EveryFixedUpdate() {
  return EveryPhase(FramePhase::FixedUpdate);
}

Observable<Unit> NextFrame(FrameCountType timing) {
  if (timing == FrameCountType::FixedUpdate) return EveryFixedUpdate().First();
  if (timing == FrameCountType::EndOfFrame) return EveryPhase(FramePhase::EndOfFrame).First();
  // Deferred, so that the frame number is read at subscription. Subscribed in frame 10 before its
  // update, that update fails 10 > 10 and the one of frame 11 passes.
  return Observable<Unit>::Defer([] {
    return EveryUpdate().First([frame = FrameLoop::FrameCount()] { return FrameLoop::FrameCount() > frame; });
  });
}

}  // namespace lw
