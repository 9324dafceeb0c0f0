#pragma once

#include <memory>

#include "engine/core/disposable.h"
#include "engine/core/geometry.h"
#include "engine/tween/ease.h"

namespace lw {

class Node;
struct TweenState;

// A further pass starts over, runs back, or goes on by the same amount again.
enum class LoopType { Restart, Yoyo, Incremental };

// A shared handle to a change over time. The tween starts with the next tween phase and goes on without the handle,
// until it completes or is killed; ending its owner kills it. An empty handle, or one whose tween is over, ignores all.
//
//   TweenScale(*this, icon, 1.2f, 0.3).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete([this] { ... });
class Tween {
 public:
  static constexpr int Forever = -1;

  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  // Settings, for right after it is made. The ease is OutQuad unless set, and a sequence's Linear.
  Tween SetEase(Ease ease) const;
  Tween SetLoops(int passes, LoopType type = LoopType::Restart) const;
  // The tween is killed when that node is destroyed, and by KillTweensOf.
  Tween SetTarget(Node& node) const;
  // Ending the owner then completes it, callbacks and all, instead of leaving it where it stands.
  Tween CompleteOnDispose(bool complete = true) const;

  // One handler each; what escapes it is logged. OnKill comes last however the tween ends, also after OnComplete.
  Tween OnComplete(Action action) const;
  Tween OnKill(Action action) const;

  // Kill leaves things as they stand. Complete jumps to the end, which for an endless tween is that of its present
  // pass; without callbacks, only OnKill runs.
  void Kill() const;
  void Complete(bool withCallbacks = true) const;

  bool IsActive() const;
  // Disposing it does what ending the owner does.
  Disposable AsDisposable() const;

 protected:
  friend class Sequence;

  template <class Field, class Value>
  Tween Set(Field TweenState::*field, Value value) const;

  std::shared_ptr<TweenState> state_;
};

// Tweens and callbacks on one time line. A tween that is put in leaves its owner and plays as part of the sequence,
// so the simplest owner to make it with is the sequence itself:
//
//   Sequence show = TweenSequence(*this);
//   show.Append(TweenMoveY(show, card, 0, 0.3)).Join(TweenFade(show, card, 1, 0.3)).AppendCallback([this] { ... });
class Sequence : public Tween, public IDisposer {
 public:
  using Tween::Tween;

  // Append starts where the sequence ends so far, and Join together with what was appended last.
  Sequence Append(const Tween& tween) const;
  Sequence Join(const Tween& tween) const;
  Sequence Insert(double seconds, const Tween& tween) const;
  Sequence AppendInterval(double seconds) const;
  Sequence AppendCallback(Action action) const;
  Sequence InsertCallback(double seconds, Action action) const;

  // The item ends with the sequence.
  void Add(Disposable item) override;
};

// `set` gets each value on the way, the last being exactly `to`. A setter that throws is logged and kills the tween.
Tween TweenValue(IDisposer& owner, double from, double to, double seconds, Callback<void(double)> set);
Tween TweenValue(IDisposer& owner, Vec2 from, Vec2 to, double seconds, Callback<void(Vec2)> set);
Tween TweenValue(IDisposer& owner, Color from, Color to, double seconds, Callback<void(Color)> set);

// The general form. `begin` runs when the tween starts, after its predecessors, so that it can read the
// value to start from. It gives the function that is then called with the eased progress.
using TweenStep = Callback<void(double)>;
Tween TweenWith(IDisposer& owner, double seconds, Callback<TweenStep()> begin);

Sequence TweenSequence(IDisposer& owner);

// These reach the tweens that are not part of a sequence.
void KillTweensOf(const Node& target, bool complete = false);
void KillAllTweens();

}  // namespace lw
