#pragma once

#include "framework/lifetime/base_classes.h"
#include "framework/views/view_pool.h"
#include "ui/hud/resource_item.h"
#include "ui/hud/resource_progress.h"

namespace lw {

// The strip at the top of the screen. Its counters stay lit above the panels, so that prices can be compared with them.
class ResourceHudView final : public View {
 public:
  Node& ResourceLine(HudRow row) const { return Child(EnumName(row)); }
  // The second row's counters stand from the left, or under the last columns of the first.
  void AlignBottomRow(bool right);
  // Grows the background when the second row has counters.
  void SetBackground(bool twoLines);
  void SetCloseButtonVisible(bool visible) { CloseButton.GetNode().SetActive(visible); }
  // The arrow lifts the close button above the panels, as the counters are, so that it can be tapped over its panel.
  void SetTutorialArrowActive(bool active);

  Button& CloseButton = Child<Button>("CloseBar");
  // Where the progress bars hang, one below the other, just under the background.
  Node& EmptyProgressBarTransform = Child("ProgressBars");

 private:
  int closeButtonOrder_ = CloseButton.GetNode().Order();
};

// Fills the strip anew whenever another bar becomes the active one, and hides it while there is none.
class ResourceHudController final : public AbstractController {
 public:
  LW_INJECT(ResourceHudController(ResourceHudView& view, ResourceHudModel& model, const ResourceHudValues& values,
                                  const ResourceHudConfig& config, IViewPool<ResourceItemView>& itemViews,
                                  ResourceItemController& items, IViewPool<ResourceProgressView>& progressViews,
                                  ResourceProgressController& progressBars));

 private:
  void OnDispose() override { shownBar_.Dispose(); }
  void Rebuild();
  void DespawnResources();
  void SpawnItem(const ResourceHudBarConfig& bar, const ResourceConfig& resource);
  void SpawnProgressBar(const ResourceConfig& resource);
  // Keeps a row of toasters out, but while gems fly and for a moment after the last has landed.
  void ToastRow(HudRow row);

  ResourceHudView& view_;
  const ResourceHudModel& model_;
  const ResourceHudValues& values_;
  const ResourceHudConfig& config_;
  IViewPool<ResourceItemView>& itemViews_;
  const ResourceItemController& items_;
  IViewPool<ResourceProgressView>& progressViews_;
  const ResourceProgressController& progressBars_;
  CompositeDisposable shownBar_;
  SerialDisposable toastOut_;
};

}  // namespace lw
