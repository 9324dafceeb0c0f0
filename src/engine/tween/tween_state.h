#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace lw {

// What is behind a Tween. All playing is seeking, so a frame, a jump to the end and a new pass take the same path.
struct TweenState {
  struct Part {
    double Start = 0;
    std::shared_ptr<TweenState> State;
  };

  // Shows the moment `time`; a negative one lies before the start.
  void Seek(double time, bool withCallbacks);
  void Complete(bool withCallbacks);
  void Kill() { End(false); }
  // Lets go of all handlers, which may hold handles to this very tween. Not for while it is being played.
  void Release();

  double TotalSeconds() const;
  bool HasLostTarget() const { return Target && !Target->Exists(); }

  // What playing reads in every frame lies together at the start, on as few cache lines as will hold it.
  double Elapsed = 0;
  double PassSeconds = 0;
  int Passes = 1;
  LoopType Looping = LoopType::Restart;
  Ease Easing = Ease::OutQuad;
  bool Active = true;
  bool IsPart = false;
  bool Finished = false;
  std::optional<Handle<Node>> Target;
  // Of a sequence; the parts are in order of their start.
  std::vector<Part> Parts;

 private:
  TweenStep step_;
  double partsTime_ = 0;
  int pass_ = 0;
  bool started_ = false;
  bool seeking_ = false;
  bool completing_ = false;

 public:
  // The other settings.
  bool CompletesOnDispose = false;
  Callback<TweenStep()> Begin;
  Action OnComplete, OnKill;
  double JoinAt = 0;
  CompositeDisposable Owned;
  Disposable Tie;

 private:
  void Show(double time, bool withCallbacks);
  void End(bool reportCompletion);
  void Notify(const Action& handler, bool withCallbacks) const;
  void ShowPass(double time, bool withCallbacks);
  void ShowParts(double time, bool withCallbacks);
  void RewindParts(double time);
};

}  // namespace lw
