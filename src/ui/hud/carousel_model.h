#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/container/inject.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"

namespace lw {

// One entry of the HUD's carousel. Two entries are the same only if they are the same object.
struct WidgetPayload {
  Sprite Picture;
  // Seconds for which it stays; the higher priority comes first.
  int DisplayDuration = 10;
  int Priority = 0;
  // Without them there is no dot, and no countdown.
  std::optional<ReadOnlyProperty<bool>> ShowNotification;
  std::optional<ReadOnlyProperty<std::int64_t>> RemainingSeconds;
  Action OnClickAction;
};

using Widget = std::shared_ptr<const WidgetPayload>;

// Where a feature puts its entry for as long as it has something to advertise.
struct WidgetPool {
  ReactiveCollection<Widget> AvailableWidgetPayloads;
};

// Goes round the pool's entries, by itself or by hand.
class CarouselWidgetModel {
 public:
  LW_INJECT(CarouselWidgetModel(WidgetPool& pool, IDisposer& disposer));

  // Null while the pool is empty.
  ReadOnlyProperty<Widget> CurrentActiveWidget() const { return current_; }
  ReadOnlyProperty<bool> MultipleWidgetAvailable() const { return multipleAvailable_; }
  // 1 after a move to the next entry, -1 after one to the previous, 0 before any.
  int LastTransitionDirection() const { return lastDirection_; }

  void ShowNextWidget() { Move(1); }
  void ShowPreviousWidget() { Move(-1); }
  void OnWidgetClick() const;

 private:
  void AddWidgetPayload(const Widget& widget);
  void ResetWidgets(const std::vector<Widget>& widgets);
  int InsertByPriority(const Widget& widget);
  void Move(int direction);
  void SetWidget();

  std::vector<Widget> widgets_;
  int index_ = 0;
  int lastDirection_ = 0;
  ReactiveProperty<Widget> current_;
  ReadOnlyProperty<bool> multipleAvailable_;
  SerialDisposable rotationTimer_;
};

}  // namespace lw
