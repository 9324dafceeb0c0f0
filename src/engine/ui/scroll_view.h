#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/pointer.h"

namespace lw {

// A window on its node's first child, the content, which is dragged, flung or moved with the wheel. The content gives
// way at its ends and springs back; when it is smaller than the window it rests at the top left.
class ScrollView : public PointerTarget {
 public:
  explicit ScrollView(Axes axes);

  Node& Content() const { return GetNode().ChildAt(0); }

  // How far the content is scrolled from its top left, rightward and downward, from 0 to MaxOffset. The content's size
  // is that of the latest layout, which SetOffset brings up to date first.
  Vec2 Offset() const;
  Vec2 MaxOffset() const;
  void SetOffset(Vec2 offset);
  // The offset that brings a descendant of the content to the top left, as far as the range allows.
  Vec2 OffsetOf(const Node& descendant) const;
  void StopMovement() { velocity_ = {}; }

  // The offset, once in each frame in which it has changed, whatever moved the content.
  Observable<Vec2> OnScrolled() const { return scrolled_; }
  // Each drag that begins on the window, whether or not the content can move.
  Observable<Unit> OnDragBegun() const { return dragBegun_; }

 protected:
  Axes DragAxes() const override { return axes_; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool OnWheel(float notches) override;
  void Start() override;
  void Update(float deltaSeconds) override;
  void OnDisable() override;

 private:
  Rect ContentRect() const;
  Vec2 InRange(Vec2 offset) const;
  void MoveContentTo(Vec2 offset);
  void Glide(float seconds);

  Axes axes_;
  Vec2 velocity_;
  Vec2 offsetAtGrab_;
  Vec2 pointAtGrab_;
  Vec2 reportedOffset_;
  bool dragging_ = false;
  Subject<Vec2> scrolled_;
  Subject<> dragBegun_;
};

}  // namespace lw
