#pragma once

#include "engine/ui/view.h"

namespace lw {

// What the attribute `progress` adds to a bar: its descendant "Share" covers that much of its parent.
class ProgressBar final : public View {
 public:
  explicit ProgressBar(double progress) { SetProgress(progress); }

  // From 0 to 1; anything else is clamped.
  double Progress() const { return progress_; }
  void SetProgress(double progress);

 private:
  Node& share_ = Child("Share");
  double progress_ = 0;
};

// The bar over a worker, on the template "parts/work_bar". It starts hidden, and hiding empties it.
class ProgressbarView final : public View {
 public:
  void SetVisible(bool visible);
  void SetProgress(double progress) { bar_.SetProgress(progress); }
  void SetSortingOrder(int order) { GetNode().SetOrder(order); }

 private:
  void Bind() override { SetVisible(false); }

  ProgressBar& bar_ = Child<ProgressBar>("");
};

}  // namespace lw
