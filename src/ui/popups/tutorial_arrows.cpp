#include "ui/popups/tutorial_arrows.h"

#include <algorithm>

#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"
#include "engine/scene/graphic.h"
#include "engine/ui/screen_listing.h"
#include "framework/lifetime/disposer.h"

namespace lw {
namespace {

// Coverings come and go without any arrow being asked for, as a panel slides in: they are looked at this often.
constexpr std::int64_t FramesBetweenLooks = 6;
// How far above its own node the board looks for what an arrow points at, past the empty places that hold it.
constexpr int TargetSearchDepth = 4;

struct ArrowPlacing {
  Vec2 Anchor;
  float Rotation;
};

// The arrow's pivot is the tip; it points down before it is turned.
ArrowPlacing PlacingOn(ArrowSide side) {
  switch (side) {
    case ArrowSide::Above: return {{0.5f, 1}, 0};
    case ArrowSide::Below: return {{0.5f, 0}, 180};
    case ArrowSide::Left: return {{0, 0.5f}, 90};
    case ArrowSide::Right: return {{1, 0.5f}, -90};
  }
  return {{0.5f, 1}, 0};
}

}  // namespace

void TutorialArrowMark::SetPriority(ArrowPriority priority) {
  if (priority_ == priority) return;
  priority_ = priority;
  if (IsRunning()) TutorialArrowBoard::Get().Ask(*this);
}

void TutorialArrowMark::OnEnable() {
  TutorialArrowBoard::Get().Ask(*this);
}

void TutorialArrowMark::OnDisable() {
  if (TutorialArrowBoard* board = ExistingProcessWide<TutorialArrowBoard>()) board->Withdraw(*this);
}

void TutorialArrowMark::Show(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  for (Graphic* graphic : GetNode().GetAllInChildren<Graphic>()) graphic->SetEnabled(shown);
}

TutorialArrowBoard& TutorialArrowBoard::Get() {
  return ProcessWide<TutorialArrowBoard>();
}

void TutorialArrowBoard::Ask(TutorialArrowMark& mark) {
  Hook();
  // Hidden until it is chosen, so that two never show for a frame.
  mark.Show(false);
  mark.askedAt_ = ++asked_;
  if (std::ranges::find(marks_, &mark, [](const Handle<TutorialArrowMark>& h) { return h.Get(); }) == marks_.end())
    marks_.emplace_back(mark);
  changed_ = true;
}

// What shows instead of a withdrawn arrow waits for the next look, a few frames away: a look at once would place the
// whole scene in the middle of the frame, as often as a bubble with an arrow comes and goes.
void TutorialArrowBoard::Withdraw(TutorialArrowMark& mark) {
  std::erase_if(marks_, [&mark](const Handle<TutorialArrowMark>& h) { return !h || h.Get() == &mark; });
  if (shown_.Get() == &mark) shown_ = nullptr;
}

void TutorialArrowBoard::Hook() {
  if (hooked_) return;
  hooked_ = true;
  FrameLoop::Add(frameHook_, FramePhase::LateUpdate, [this] {
    if (marks_.empty() && !shown_) return;
    if (changed_ || FrameLoop::FrameCount() - lastChoice_ >= FramesBetweenLooks) Choose();
  });
}

void TutorialArrowBoard::Choose() {
  changed_ = false;
  lastChoice_ = FrameLoop::FrameCount();
  std::erase_if(marks_, [](const Handle<TutorialArrowMark>& h) { return !h; });
  TutorialArrowMark* best = nullptr;
  for (const Handle<TutorialArrowMark>& handle : marks_) {
    TutorialArrowMark& mark = *handle;
    const bool beats = !best || mark.priority_ > best->priority_ ||
                       (mark.priority_ == best->priority_ && mark.askedAt_ > best->askedAt_);
    if (beats && CanBeSeen(mark)) best = &mark;
  }
  for (const Handle<TutorialArrowMark>& handle : marks_) handle->Show(handle.Get() == best);
  shown_ = best;
}

bool TutorialArrowBoard::CanBeSeen(const TutorialArrowMark& mark) const {
  const Node& arrow = mark.GetNode();
  const Node* target = arrow.Parent();
  for (int depth = 0; target && depth < TargetSearchDepth; ++depth, target = target->Parent()) {
    if (const std::optional<bool> hidden = IsOutOfSight(*target, arrow)) return !*hidden;
  }
  return false;
}

void TutorialArrows::Point(IDisposer& owner, Node& target, ArrowPriority priority, ArrowSide side) {
  TutorialArrowView& view = views_.Spawn(owner, target);
  Node& node = view.GetNode();
  const ArrowPlacing placing = PlacingOn(side);
  node.SetAnchors(placing.Anchor, placing.Anchor);
  node.SetPosition({0, 0});
  node.SetRotation(placing.Rotation);
  if (auto* mark = node.Get<TutorialArrowMark>()) mark->SetPriority(priority);
}

void TutorialArrows::PointWhile(IDisposer& owner, const Observable<bool>& wanted, Node& target, ArrowPriority priority,
                                ArrowSide side) {
  wanted.Subscribe(
      owner, [this, &lifecycle = CustomLifecycle::Create(owner), target = Handle(target), priority, side](bool want) {
        lifecycle.Reset();
        if (want && target) Point(lifecycle, *target, priority, side);
      });
}

}  // namespace lw
