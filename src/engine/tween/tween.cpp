/*
 * Creates tweens, plays them frame by frame and gives callers the handles to steer them.
 * StartTween makes the shared state, lists it with the process-wide TweenPlayer and ties it to its
 * owner. In the tween phase, Advance adds the frame's length to each running tween and has it seek
 * to that time. A tween put into a sequence leaves its owner and the player's list, and from then
 * on the sequence seeks it. Handlers may make or kill tweens while the list is being walked, so
 * the loops here are built to stand that.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numeric.h"
#include "engine/core/process_wide.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_state.h"

namespace lw {
namespace {

// Plays the tweens in the order in which they were made. One made by another's handler starts in the next frame.
struct TweenPlayer {
  TweenPlayer() {
    FrameLoop::Add(FrameHook, FramePhase::Tweens, [this] { Advance(); });
  }
  ~TweenPlayer() {
    // Handlers may hold handles to their own tween, a cycle that would keep the state alive for
    // good; Release breaks it.
    for (const auto& tween : Tweens) tween->Release();
  }

  void Advance() {
    // The count is taken once, so tweens added by handlers wait for the next frame. Access is by
    // index because such an addition may move the vector's storage; the states themselves stay
    // put.
    for (std::size_t i = 0, count = Tweens.size(); i < count; ++i) {
      TweenState& tween = *Tweens[i];
      if (tween.HasLostTarget()) tween.Kill();
      if (!tween.Active || tween.IsPart) continue;
      tween.Elapsed += FrameLoop::Delta();
      tween.Seek(tween.Elapsed, true);
    }
    // Releasing waits until playing is done, since a handler must not be destroyed while it runs.
    for (std::size_t i = 0; i < Tweens.size(); ++i) {
      if (!Tweens[i]->Active) Tweens[i]->Release();
    }
    // Parts leave the list but live on, held by their sequence.
    std::erase_if(Tweens, [](const auto& tween) { return !tween->Active || tween->IsPart; });
  }

  std::vector<std::shared_ptr<TweenState>> Tweens;
  CompositeDisposable FrameHook;
};

std::shared_ptr<TweenState> StartTween(IDisposer& owner, double seconds) {
  auto state = std::make_shared<TweenState>();
  // Negative lengths and NaN become 0, and such a tween is over in its first frame.
  state->PassSeconds = seconds > 0 ? seconds : 0;
  // The state owns its tie, so a strong pointer here would be a cycle.
  state->Tie = Disposable([weak = std::weak_ptr(state)] {
    const std::shared_ptr<TweenState> tween = weak.lock();
    // Insert disposes the tie to detach a part from its owner, which must not kill the part.
    if (!tween || tween->IsPart) return;
    if (tween->CompletesOnDispose) tween->Complete(true);
    tween->Kill();
  });
  ProcessWide<TweenPlayer>().Tweens.push_back(state);
  // Comes last, as an owner may dispose the tie at once: a sequence that is over does so in Add,
  // and the tween is then dead on return.
  owner.Add(state->Tie);
  return state;
}

template <class T, class Fraction>
Tween TweenBetween(IDisposer& owner, T from, T to, double seconds, Callback<void(T)> set) {
  const TweenStep step = [=](double progress) {
    set(progress == 1 ? to : Lerp(from, to, static_cast<Fraction>(progress)));
  };
  // Both ends are known beforehand, so begin has nothing to read and just hands over the step.
  return TweenWith(owner, seconds, [step] { return step; });
}

}  // namespace

template <class Field, class Value>
Tween Tween::Set(Field TweenState::*field, Value value) const {
  // A tween that is over takes no more settings: it may have been released already, and then
  // nothing would clear a handler that refers back to it.
  if (IsActive()) (*state_).*field = std::move(value);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  return Set(&TweenState::Easing, ease);
}

Tween Tween::SetLoops(int passes, LoopType type) const {
  // Any negative number means endless, and 0 counts as one pass.
  return Set(&TweenState::Passes, passes < 0 ? Forever : std::max(passes, 1)).Set(&TweenState::Looping, type);
}

Tween Tween::SetTarget(Node& node) const {
  return Set(&TweenState::Target, Handle<Node>(node));
}

Tween Tween::CompleteOnDispose(bool complete) const {
  return Set(&TweenState::CompletesOnDispose, complete);
}

Tween Tween::OnComplete(Action action) const {
  return Set(&TweenState::OnComplete, std::move(action));
}

Tween Tween::OnKill(Action action) const {
  return Set(&TweenState::OnKill, std::move(action));
}

void Tween::Kill() const {
  if (IsActive()) state_->Kill();
}

void Tween::Complete(bool withCallbacks) const {
  if (IsActive()) state_->Complete(withCallbacks);
}

bool Tween::IsActive() const {
  return state_ && state_->Active;
}

Disposable Tween::AsDisposable() const {
  return state_ ? state_->Tie : Disposable();
}

Sequence Sequence::Append(const Tween& tween) const {
  if (!IsActive()) return Insert(0, tween);
  // After a part of 0.3 seconds, an appended one of 0.5 starts at 0.3. Joining one of 1 second
  // starts that at 0.3 too, and the next Append at 1.3.
  state_->JoinAt = state_->PassSeconds;
  return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
  return Insert(IsActive() ? state_->JoinAt : 0, tween);
}

Sequence Sequence::Insert(double seconds, const Tween& tween) const {
  // Without this, a tween meant for a finished sequence would play on by itself.
  if (!IsActive()) tween.Kill();
  if (!tween.IsActive()) return *this;
  TweenState& part = *tween.state_;
  // Its infinite length would become the sequence's. Throwing before any change leaves both as
  // they were.
  if (part.Passes == Forever) throw ArgumentError("An endless tween cannot be part of a sequence; loop the sequence");
  // Must be set before the tie is disposed, or the tie would kill the tween.
  part.IsPart = true;
  part.Tie.Dispose();

  std::vector<TweenState::Part>& parts = state_->Parts;
  // ShowParts stops at the first part that lies ahead, so the order by start must hold. Parts with
  // equal starts stay in the order of insertion.
  parts.insert(std::ranges::upper_bound(parts, seconds, {}, &TweenState::Part::Start), {seconds, tween.state_});
  // The part's length is taken now; loops set on it afterwards do not lengthen the sequence.
  state_->PassSeconds = std::max(state_->PassSeconds, seconds + part.TotalSeconds());
  return *this;
}

Sequence Sequence::AppendInterval(double seconds) const {
  // StartTween needs an owner that is not const. The copy shares this sequence's state, so it
  // serves as well.
  Sequence self = *this;
  return Append(Tween(StartTween(self, seconds)));
}

Sequence Sequence::AppendCallback(Action action) const {
  Sequence self = *this;
  // A callback is a tween of no length that completes as soon as it is reached. A Join after it
  // starts at that moment.
  return Append(Tween(StartTween(self, 0)).OnComplete(std::move(action)));
}

Sequence Sequence::InsertCallback(double seconds, Action action) const {
  Sequence self = *this;
  return Insert(seconds, Tween(StartTween(self, 0)).OnComplete(std::move(action)));
}

void Sequence::Add(Disposable item) {
  if (IsActive()) {
    state_->Owned.Add(std::move(item));
  } else {
    // The sequence has ended, so the item ends now rather than never.
    item.Dispose();
  }
}

Tween TweenValue(IDisposer& owner, double from, double to, double seconds, Callback<void(double)> set) {
  return TweenBetween<double, double>(owner, from, to, seconds, std::move(set));
}

Tween TweenValue(IDisposer& owner, Vec2 from, Vec2 to, double seconds, Callback<void(Vec2)> set) {
  return TweenBetween<Vec2, float>(owner, from, to, seconds, std::move(set));
}

Tween TweenValue(IDisposer& owner, Color from, Color to, double seconds, Callback<void(Color)> set) {
  return TweenBetween<Color, float>(owner, from, to, seconds, std::move(set));
}

Tween TweenWith(IDisposer& owner, double seconds, Callback<TweenStep()> begin) {
  const std::shared_ptr<TweenState> state = StartTween(owner, seconds);
  state->Begin = std::move(begin);
  return Tween(state);
}

Sequence TweenSequence(IDisposer& owner) {
  const Sequence sequence(StartTween(owner, 0));
  // The ease bends the time line of the parts as well: with the default OutQuad, half the time
  // would already show three quarters of it.
  sequence.SetEase(Ease::Linear);
  return sequence;
}

void KillTweensOf(const Node& target, bool complete) {
  // Walks a copy, because the handlers run by Complete and Kill may add tweens to the list. Those
  // new ones are spared.
  for (const auto& tween : std::vector(ProcessWide<TweenPlayer>().Tweens)) {
    if (tween->IsPart || !tween->Target || tween->Target->Get() != &target) continue;
    if (complete) tween->Complete(true);
    tween->Kill();
  }
}

void KillAllTweens() {
  for (const auto& tween : std::vector(ProcessWide<TweenPlayer>().Tweens)) tween->Kill();
}

}  // namespace lw
