/*
 * Keeps the pool's entries sorted by priority and publishes one of them at a time. Removals,
 * resets, the timer and moves by hand all end in SetWidget, which brings the index into range,
 * restarts the timer and publishes. An addition does so only when nothing is on screen; otherwise
 * it just adjusts the index, which therefore need not point at the entry being shown.
 */
#include "ui/hud/carousel_model.h"

#include <algorithm>

#include "engine/reactive/timers.h"

namespace lw {

CarouselWidgetModel::CarouselWidgetModel(WidgetPool& pool, IDisposer& disposer) {
  const ReadOnlyCollection<Widget> available = pool.AvailableWidgetPayloads;
  Disposable::Of(rotationTimer_).AddTo(disposer);
  available.ObserveAdd().Subscribe(disposer,
                                   [this](const CollectionItem<Widget>& added) { AddWidgetPayload(added.Value); });
  available.ObserveRemove().Subscribe(disposer, [this](const CollectionItem<Widget>& removed) {
    std::erase(widgets_, removed.Value);
    SetWidget();
  });
  available.ObserveReset().Subscribe(disposer, [this, available] { ResetWidgets(available.Items()); });
  multipleAvailable_ =
      available.ObserveCountChanged(true).Select([](int count) { return count > 1; }).ToReadOnlyProperty(disposer);
  ResetWidgets(available.Items());
}

void CarouselWidgetModel::OnWidgetClick() const {
  if (const Widget widget = current_.Value()) widget->OnClickAction();
}

// An entry that goes before the one on screen is shown next.
void CarouselWidgetModel::AddWidgetPayload(const Widget& widget) {
  // With the index at 2, an entry inserted at 1 sets it to 0, so the next step forward lands on
  // the newcomer. One inserted at 0 gives -1, from which that step reaches 0.
  index_ = std::min(index_, InsertByPriority(widget) - 1);
  if (!current_.Value()) SetWidget();
}

void CarouselWidgetModel::ResetWidgets(const std::vector<Widget>& widgets) {
  widgets_.clear();
  for (const Widget& widget : widgets) InsertByPriority(widget);
  SetWidget();
}

int CarouselWidgetModel::InsertByPriority(const Widget& widget) {
  // Equal priorities keep their order of arrival: a 3 added to 5, 3, 3, 1 goes in at 3, before the
  // 1. The index is taken before the insertion, which invalidates the iterator.
  const auto place = std::ranges::upper_bound(widgets_, widget->Priority, std::greater(), &WidgetPayload::Priority);
  const auto index = static_cast<int>(place - widgets_.begin());
  widgets_.insert(place, widget);
  return index;
}

void CarouselWidgetModel::Move(int direction) {
  index_ += direction;
  // Only the step below the first entry wraps here; SetWidget wraps the one past the last.
  if (index_ < 0) index_ = static_cast<int>(widgets_.size()) - 1;
  // Must be set before SetWidget publishes, because the slide reads the direction while it handles
  // the new entry.
  lastDirection_ = direction;
  SetWidget();
}

void CarouselWidgetModel::SetWidget() {
  // Cleared before the check for an empty list, so that no rotation stays pending when there is
  // nothing to show.
  rotationTimer_.Clear();
  if (widgets_.empty()) return current_.Set(nullptr);

  if (index_ < 0 || index_ >= std::ssize(widgets_)) index_ = 0;
  const Widget widget = widgets_[static_cast<std::size_t>(index_)];
  After(rotationTimer_, widget->DisplayDuration, [this] { ShowNextWidget(); });
  current_.Set(widget);
}

}  // namespace lw
