/*
 * Turns window input into calls on the pointer targets of the scene. Press remembers the frontmost
 * target under the point, Move may turn the press into a drag that a target further up can take,
 * and EndPress closes both for Release and Cancel alike. Targets are kept in handles and checked
 * before each call, because a handler can change the scene.
 */
#include "engine/ui/pointer.h"

#include <cmath>
#include <ranges>
#include <utility>
#include "engine/ui/drag_settings.h"

#include "engine/core/engine_log.h"
#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"
#include "engine/scene/space.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

// The target and the running ones above it, nearest first.
std::vector<PointerTarget*> TargetsFrom(PointerTarget* target) {
  std::vector<PointerTarget*> targets;
  if (!target) return targets;
  targets.push_back(target);
  for (const Node* node = &target->GetNode(); node; node = node->Parent()) {
    auto* above = node->Get<PointerTarget>();
    if (above && above != target && above->IsRunning()) targets.push_back(above);
    // The walk stops at the node that holds the space, after that node's own target has been
    // added.
    if (node->Get<Space>()) break;
  }
  return targets;
}

template <class F>
void DeliverTo(const Handle<PointerTarget>& target, F&& deliver) {
  if (target && target->IsRunning()) Guarded([&] { deliver(*target); });
}

}  // namespace

void PointerTarget::SetHitPadding(float padding) {
  hitPadding_ = padding;
  InvalidateBounds();
}

Rect PointerTarget::Bounds() const {
  const Rect rect = GetNode().LocalRect();
  const Vec2 padding{hitPadding_, hitPadding_};
  return {rect.Min - padding, rect.Max + padding};
}

Pointer& Pointer::Get() {
  return ProcessWide<Pointer>();
}

Pointer::Pointer() {
  FrameLoop::Add(frameHook_, FramePhase::Layout, [this] {
    // Clears what belongs to one frame only. Input that came between frames stays readable until
    // this phase; the position and the held state carry on.
    wentDown_ = wentUp_ = false;
    wheel_ = 0;
  });
}

void Pointer::Press(Vec2 pixel) {
  // A press still open ends first, so its target gets its up before the new one gets its down.
  Cancel();
  position_ = pressPosition_ = Stage::Get().GetScreen().FromWindow(pixel);
  held_ = wentDown_ = true;
  pressed_ = HitTest(position_);
  DeliverTo(pressed_, [this](PointerTarget& target) { target.OnPointerDown(Event()); });
}

void Pointer::Move(Vec2 pixel) {
  const Vec2 previous = std::exchange(position_, Stage::Get().GetScreen().FromWindow(pixel));
  if (!held_ || position_ == previous) return;
  if (!dragging_ && (position_ - pressPosition_).Length() >= DragSettings::Get().Threshold) BeginDrag();
  // The move that starts a drag is also its first OnDrag, with the delta of this step alone, not
  // the whole way from the press.
  DeliverTo(dragged_, [&](PointerTarget& target) { target.OnDrag(Event(position_ - previous)); });
}

void Pointer::Release(Vec2 pixel) {
  // Brings the position up to date first, so that a drag gets its last step and the click is
  // tested where the pointer was let go.
  Move(pixel);
  EndPress(true);
}

void Pointer::Cancel() {
  EndPress(false);
}

void Pointer::TurnWheel(float notches) {
  wheel_ += notches;
  bool handled = false;
  for (PointerTarget* target : TargetsFrom(HitTest(position_))) {
    // A raw pointer becomes a handle here; after a target has answered true, the rest are passed
    // over.
    if (!handled) DeliverTo(target, [&](PointerTarget& running) { handled = running.OnWheel(notches); });
  }
}

bool Pointer::IsOverUi() const {
  const PointerTarget* target = HitTest(position_);
  return target && dynamic_cast<Canvas*>(target->GetNode().GetInParents<Space>());
}

PointerTarget* Pointer::HitTest(Vec2 point) {
  // Goes from the last placement to the first, so that later ones count as in front.
  for (const Placement& placement : std::views::reverse(Stage::Get().Placements())) {
    if (placement.IgnoresPointer || !placement.Clip.Contains(point)) continue;
    const Rect bounds = placement.Item->Bounds();
    if (!placement.ToScreen.Apply(bounds).Contains(point)) continue;
    auto* target = dynamic_cast<PointerTarget*>(placement.Item);
    // The test on screen uses an upright box, which is too large for a rotated item, so the point
    // is tested again in the item's own coordinates.
    if (target && bounds.Contains(placement.ToScreen.Inverse().Apply(point))) return target;
  }
  return nullptr;
}

void Pointer::BeginDrag() {
  dragging_ = true;
  const Vec2 moved = position_ - pressPosition_;
  const bool sideways = std::abs(moved.X) > std::abs(moved.Y);
  for (PointerTarget* target : TargetsFrom(pressed_.Get())) {
    const Axes axes = target->DragAxes();
    const bool takesMainAxis = sideways ? axes.X : axes.Y;
    // The first target that takes any drag is held until one takes the main axis. After a move of
    // (8, 6), a pressed target that takes only Y yields to an ancestor that takes X.
    if (takesMainAxis || (!dragged_ && (axes.X || axes.Y))) dragged_ = target;
    if (takesMainAxis) break;
  }
  DeliverTo(dragged_, [this](PointerTarget& target) { target.OnBeginDrag(Event()); });
}

void Pointer::EndPress(bool mayClick) {
  if (!std::exchange(held_, false)) return;
  wentUp_ = true;
  // Emptied before any handler runs, so that one that calls Cancel finds no press to end twice.
  const Handle<PointerTarget> pressed = std::exchange(pressed_, nullptr);
  const Handle<PointerTarget> dragged = std::exchange(dragged_, nullptr);
  // Decided before OnPointerUp, which may move or remove what lies under the pointer.
  const bool clicks = mayClick && !dragging_ && HitTest(position_) == pressed.Get();
  DeliverTo(pressed, [this](PointerTarget& target) { target.OnPointerUp(Event()); });
  if (clicks) DeliverTo(pressed, [this](PointerTarget& target) { target.OnPointerClick(Event()); });
  DeliverTo(dragged, [this](PointerTarget& target) { target.OnEndDrag(Event()); });
  dragging_ = false;
}

}  // namespace lw
