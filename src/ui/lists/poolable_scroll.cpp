/*
 * Attaches and detaches pooled views as list items enter and leave the scroll window. AddContainer
 * puts a sized placeholder in the content, so an item keeps its room without a view. Update
 * compares the placeholders with the window and calls SetViewAttached, which takes or returns a
 * view and announces the change.
 */
#include "ui/lists/poolable_scroll.h"

#include <utility>

#include "engine/scene/stage.h"

namespace lw {

void PoolableViewContainer::SetViewAttached(bool attached) {
  // Repeated calls with the same state end here, so a view is not taken or returned twice.
  if (attached == HasViewAttached()) return;
  if (attached) {
    view_ = views_.Take(&GetNode());
    view_->GetNode().FillParent();
  } else {
    views_.LeaseOf(*std::exchange(view_, nullptr)).Dispose();
  }
  active_.OnNext(attached);
}

void PoolableViewContainer::RemoveView() {
  SetViewAttached(false);
  GetNode().Destroy();
}

PoolableScrollController::PoolableScrollController(ScrollView& scroll) : scroll_(scroll) {
  SetUpdating(true);
}

PoolableViewContainer& PoolableScrollController::AddContainer(IDisposer& owner, ViewStore& views, Vec2 size) {
  Node& placeholder = scroll_.Content().AddChild();
  placeholder.SetSize(size);
  auto& container = placeholder.Add<PoolableViewContainer>(views);
  owner.OnDisposal([container = Handle(container)] {
    if (container) container->RemoveView();
  });
  ForceUpdate();
  return container;
}

void PoolableScrollController::ReverseOrder() {
  // Moving each item to the front in turn makes A, B, C into B, A, C and then C, B, A.
  for (Node* item : scroll_.Content().Children()) item->SetSiblingIndex(0);
  ForceUpdate();
}

void PoolableScrollController::Update(float) {
  Node& content = scroll_.Content();
  if (!containersUpdated_ && content.ChildCount() == lastChildCount_ && scroll_.Offset() == lastOffset_) return;
  // The rectangles read below must come from a current layout.
  Stage::Get().UpdateLayout();
  // Cleared before the loop, so that a ForceUpdate made by a listener during it still counts for
  // the next frame.
  containersUpdated_ = false;
  lastChildCount_ = content.ChildCount();
  lastOffset_ = scroll_.Offset();

  const Rect window = scroll_.GetNode().WorldRect();
  for (const Node* item : content.Children()) {
    if (auto* container = item->Get<PoolableViewContainer>()) {
      container->SetViewAttached(item->IsActiveSelf() && item->WorldRect().Overlaps(window));
    }
  }
}

}  // namespace lw
