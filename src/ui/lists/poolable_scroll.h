#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/scroll_view.h"
#include "framework/views/view_pool.h"

// A list of items of any kind and size, each of which has its view only while it is inside the scroll view's window.

namespace lw {

// The placeholder of one item in the list's layout.
class PoolableViewContainer final : public Component {
 public:
  explicit PoolableViewContainer(ViewStore& views) : views_(views) {}

  // True when a view has been attached, false when it has gone back to its pool.
  Observable<bool> ActiveObservable() const { return active_; }
  bool HasViewAttached() const { return view_.Exists(); }

  void SetViewAttached(bool attached);
  // Gives the view back, and takes the item out of the list.
  void RemoveView();

 private:
  ViewStore& views_;
  Handle<View> view_;
  Subject<bool> active_;
};

// A component for the node of a scroll view whose content is a layout group. It looks at the items once a frame, and
// only when the list has moved or changed.
class PoolableScrollController final : public Component {
 public:
  explicit PoolableScrollController(ScrollView& scroll);

  // Appends an item, which stays until `owner` ends.
  PoolableViewContainer& AddContainer(IDisposer& owner, ViewStore& views, Vec2 size);
  void ReverseOrder();
  // For changes that it cannot see, such as an item being hidden.
  void ForceUpdate() { containersUpdated_ = true; }

 private:
  void Update(float deltaSeconds) override;

  ScrollView& scroll_;
  bool containersUpdated_ = false;
  Vec2 lastOffset_;
  int lastChildCount_ = 0;
};

}  // namespace lw
