#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/ui/scroll_view.h"

// A list of any length that has only as many row views as fit on screen, plus one.

namespace lw {

// Marks what a row can show. Models are told apart by their address.
class IReusableModel {
 public:
  virtual ~IReusableModel() = default;
};

// One row. The first child of its node is what pops when the row is focused.
class ReusableScrollItem {
 public:
  // Between two rows.
  static constexpr float Gap = 2;

  // The row starts inactive.
  explicit ReusableScrollItem(Node& view);

  Node& View() const { return *view_; }
  float Height() const { return height_; }
  int Position() const { return position_; }
  void SetPosition(int index);

  // Activates the row, and gives the owner for its controller, which ends when the row is freed or shows another model.
  IDisposer& Show(const IReusableModel& model);
  void Free();
  bool Active() const { return model_ != nullptr; }
  bool IsSameModel(const IReusableModel* model) const { return model && model == model_; }

  void AnimateViewIn();

 private:
  Handle<Node> view_;
  float height_;
  int position_ = 0;
  const IReusableModel* model_ = nullptr;
  CompositeDisposable controller_;
};

// Fills a scroll view whose content is a plain <Node anchor="fill-top">; a row is anchored "fill-top" and has a height.
class ReusableScrollController final : public IDisposable {
 public:
  // Makes a row's nodes under the content.
  using PrefabCreator = Callback<Node&(Node& content)>;
  // Shows a model in a row until `owner` ends.
  using ControllerCreator = Callback<void(IDisposer& owner, Node& row, IReusableModel& model)>;

  ReusableScrollController(ScrollView& scroll, PrefabCreator createRow, ControllerCreator createController);
  void Dispose() override;

  // The models must stay alive until the next update. A focus among them is scrolled to, and its row pops.
  void UpdateModel(std::vector<IReusableModel*> models, const IReusableModel* focus = nullptr);

 private:
  int ModelCount() const { return static_cast<int>(models_.size()); }
  float Stride() const { return rows_.front()->Height() + ReusableScrollItem::Gap; }
  int NumberMaxOfViews() const;

  void CreateViews();
  void ScrollTo(const IReusableModel* focus);
  void UpdateViews();
  void ActivateModel(int index);
  ReusableScrollItem* RowOf(const IReusableModel* model) const;

  ScrollView& scroll_;
  PrefabCreator createRow_;
  ControllerCreator createController_;
  std::vector<IReusableModel*> models_;
  std::vector<std::unique_ptr<ReusableScrollItem>> rows_;
  CompositeDisposable subscription_;
};

}  // namespace lw
