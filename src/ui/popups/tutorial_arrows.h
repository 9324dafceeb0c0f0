#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "framework/views/view_pool.h"

namespace lw {

// How urgent an arrow is. Of the arrows that are asked for and whose targets the player can see, the most urgent one
// shows; among equals, the one asked for last, which is the step just reached.
LW_ENUM(ArrowPriority, Reminder = 0, Feature = 1, Step = 2);

// Where an arrow stands beside its target, pointing at it.
LW_ENUM(ArrowSide, Above = 0, Below = 1, Left = 2, Right = 3);

// An arrow on screen, or one that waits to be: every tutorial arrow carries one, whether a template places it by hand
// (the attribute tutorial-arrow="reminder|feature|step") or `ITutorialArrows` places it beside a target. It points at
// its parent, or at the nearest node above that which shows something. It asks while its node is active, and it is
// drawn only while the board chooses it.
class TutorialArrowMark final : public Component {
 public:
  explicit TutorialArrowMark(ArrowPriority priority) : priority_(priority) {}

  ArrowPriority Priority() const { return priority_; }
  void SetPriority(ArrowPriority priority);

  // Whether the board lets it draw.
  bool IsShown() const { return shown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class TutorialArrowBoard;
  void Show(bool shown);

  ArrowPriority priority_;
  bool shown_ = true;
  std::int64_t askedAt_ = 0;
};

// The one owner of what tutorial arrows are drawn: at most one at a time, the most urgent of those whose targets are
// on screen and not covered by a panel, so that a panel's own step wins over the mine behind it.
class TutorialArrowBoard {
 public:
  static TutorialArrowBoard& Get();

  void Ask(TutorialArrowMark& mark);
  void Withdraw(TutorialArrowMark& mark);

  // Chooses again now, rather than at the end of the frame; for tests and for code that reads the result at once.
  void Choose();
  const TutorialArrowMark* Shown() const { return shown_ ? shown_.Get() : nullptr; }

 private:
  void Hook();
  bool CanBeSeen(const TutorialArrowMark& mark) const;

  std::vector<Handle<TutorialArrowMark>> marks_;
  Handle<TutorialArrowMark> shown_;
  std::int64_t asked_ = 0;
  std::int64_t lastChoice_ = -1;
  bool changed_ = false;
  bool hooked_ = false;
  CompositeDisposable frameHook_;
};

class TutorialArrowView final : public View {};

// How a feature asks for an arrow at a node of its own views. The arrow stands beside the target, outside it, and goes
// when the owner ends or the target leaves the screen; the board decides whether it is drawn.
class ITutorialArrows {
 public:
  virtual ~ITutorialArrows() = default;

  virtual void Point(IDisposer& owner, Node& target, ArrowPriority priority, ArrowSide side = ArrowSide::Above) = 0;
  // The same while the stream's latest value is true.
  virtual void PointWhile(IDisposer& owner, const Observable<bool>& wanted, Node& target, ArrowPriority priority,
                          ArrowSide side = ArrowSide::Above) = 0;
};

class TutorialArrows final : public Implements<ITutorialArrows> {
 public:
  LW_INJECT(TutorialArrows(IViewPool<TutorialArrowView>& views)) : views_(views) {}

  void Point(IDisposer& owner, Node& target, ArrowPriority priority, ArrowSide side = ArrowSide::Above) override;
  void PointWhile(IDisposer& owner, const Observable<bool>& wanted, Node& target, ArrowPriority priority,
                  ArrowSide side = ArrowSide::Above) override;

 private:
  IViewPool<TutorialArrowView>& views_;
};

}  // namespace lw
