/*
 * Shows a long list of equally high rows with just enough row views to fill the window.
 * UpdateModel replaces the models, creates rows if there are too few, sets the content's height
 * and scrolls to the focus. From then on scrolling runs UpdateViews, which frees rows whose models
 * left the window and gives them to models that came in.
 */
#include "ui/lists/reusable_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/stage.h"
#include "engine/tween/node_tweens.h"

namespace lw {

ReusableScrollItem::ReusableScrollItem(Node& view) : view_(view), height_(view.Size().Y) {
  view.SetActive(false);
}

void ReusableScrollItem::SetPosition(int index) {
  position_ = index;
  view_->SetPosition({0, -(height_ + Gap) * static_cast<float>(index)});
}

IDisposer& ReusableScrollItem::Show(const IReusableModel& model) {
  // Ends what the previous model's controller had set up before the new one uses the same
  // lifetime.
  controller_.Clear();
  model_ = &model;
  view_->SetActive(true);
  return controller_;
}

void ReusableScrollItem::Free() {
  model_ = nullptr;
  controller_.Clear();
  if (view_) view_->SetActive(false);
}

void ReusableScrollItem::AnimateViewIn() {
  Node& graphic = view_->ChildAt(0);
  KillTweensOf(graphic, true);
  Sequence pop = TweenSequence(controller_);
  pop.Append(TweenScale(pop, graphic, 1.1f, 0.2).SetEase(Ease::InSine))
      .Append(TweenScale(pop, graphic, 1, 0.5).SetEase(Ease::OutSine))
      .SetTarget(graphic)
      .CompleteOnDispose();
}

ReusableScrollController::ReusableScrollController(ScrollView& scroll, PrefabCreator createRow,
                                                   ControllerCreator createController)
    : scroll_(scroll), createRow_(std::move(createRow)), createController_(std::move(createController)) {
  scroll.OnScrolled().Subscribe(subscription_, [this] { UpdateViews(); });
}

void ReusableScrollController::Dispose() {
  subscription_.Dispose();
  for (const auto& row : rows_) row->Free();
}

void ReusableScrollController::UpdateModel(std::vector<IReusableModel*> models, const IReusableModel* focus) {
  // The list keeps plain pointers, so the models must outlive their stay in it.
  models_ = std::move(models);
  if (!models_.empty()) {
    CreateViews();
    // The height comes before ScrollTo, which limits its offset by what the content allows.
    scroll_.Content().SetHeight(Stride() * static_cast<float>(ModelCount()));
    ScrollTo(focus);
  }
  UpdateViews();
  if (ReusableScrollItem* row = RowOf(focus)) row->AnimateViewIn();
}

int ReusableScrollController::NumberMaxOfViews() const {
  // A window of 500 with rows of 120 gives 5, plus one because a scrolled window can cut a row at
  // both ends.
  return static_cast<int>(std::ceil(scroll_.GetNode().Size().Y / rows_.front()->Height())) + 1;
}

void ReusableScrollController::CreateViews() {
  Stage::Get().UpdateLayout();
  // The empty check must come first, as NumberMaxOfViews measures the first row.
  while (rows_.empty() || std::ssize(rows_) < NumberMaxOfViews()) {
    rows_.push_back(std::make_unique<ReusableScrollItem>(createRow_(scroll_.Content())));
  }
}

// The row before the focused one comes to the top; the last row gets two above it, and some air.
void ReusableScrollController::ScrollTo(const IReusableModel* focus) {
  constexpr float AirBelowLast = 15;
  const auto index = std::ranges::find(models_, focus) - models_.begin();
  if (index == ModelCount()) return;
  const bool last = ModelCount() > 2 && index == ModelCount() - 1;
  // Of five models, index 2 gives an offset of one stride, index 4 gives two strides plus 15, and
  // index 0 gives minus one stride, which is clamped to 0.
  const float offset = static_cast<float>(index - (last ? 2 : 1)) * Stride() + (last ? AirBelowLast : 0);
  scroll_.StopMovement();
  scroll_.SetOffset({0, std::clamp(offset, 0.0f, scroll_.MaxOffset().Y)});
}

void ReusableScrollController::UpdateViews() {
  if (rows_.empty()) return;
  const int first = std::clamp(static_cast<int>(scroll_.Offset().Y / Stride()), 0, ModelCount());
  const int end = std::min(first + NumberMaxOfViews(), ModelCount());
  // Rows are freed before any is assigned, so that ActivateModel finds spares. With an offset of
  // 2.5 strides, 6 views and 10 models, the window holds models 2 to 7.
  for (const auto& row : rows_) {
    const auto shown = [&row](const IReusableModel* model) { return row->IsSameModel(model); };
    if (std::none_of(models_.begin() + first, models_.begin() + end, shown)) row->Free();
  }
  for (int index = first; index < end; ++index) ActivateModel(index);
}

void ReusableScrollController::ActivateModel(int index) {
  IReusableModel& model = *models_[index];
  // A model that already has a row keeps its controller, and the row just moves to the new index.
  if (ReusableScrollItem* row = RowOf(&model)) return row->SetPosition(index);
  const auto spare = std::ranges::find_if(rows_, [](const auto& row) { return !row->Active(); });
  if (spare == rows_.end()) return;
  ReusableScrollItem& row = **spare;
  row.SetPosition(index);
  createController_(row.Show(model), row.View(), model);
}

ReusableScrollItem* ReusableScrollController::RowOf(const IReusableModel* model) const {
  const auto row = std::ranges::find_if(rows_, [model](const auto& item) { return item->IsSameModel(model); });
  return row == rows_.end() ? nullptr : row->get();
}

}  // namespace lw
