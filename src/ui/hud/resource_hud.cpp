#include "ui/hud/resource_hud.h"

namespace lw {

void ResourceHudView::SetBackground(bool twoLines) {
  Child("Background").SetHeight(Data().Float(twoLines ? "two-lines-height" : "one-line-height"));
}

ResourceHudController::ResourceHudController(ResourceHudView& view, ResourceHudModel& model,
                                             const ResourceHudConfig& config, IViewPool<ResourceItemView>& itemViews,
                                             ResourceItemController& items)
    : view_(view), model_(model), config_(config), itemViews_(itemViews), items_(items) {
  model.ActiveResourceBar().Subscribe(Disposer(), [this] { Rebuild(); });
  view.CloseButton.OnClick().Subscribe(
      Disposer(), [this] { Publish(ResourceHudRequestCloseCommand{model_.ActiveResourceBar().Value()}); });
  Subscribe<ResourceHudCloseButtonVisibilityCommand>(
      [this](const ResourceHudCloseButtonVisibilityCommand& command) { view_.SetCloseButtonVisible(command.Visible); });
}

void ResourceHudController::Rebuild() {
  shownBar_.Clear();
  const std::optional<ResourceBarType> barType = model_.ActiveResourceBar().Value();
  view_.SetActive(barType.has_value());
  if (!barType) return;

  const ResourceHudBarConfig& bar = config_.GetConfig(*barType);
  for (const ResourceConfig& resource : bar.ResourceConfigs) {
    if (!model_.IsShown(resource)) continue;
    ResourceItemView& item = itemViews_.Spawn(shownBar_, view_.ResourceLine(resource.Row));
    item.GetNode().SetWidth(bar.CellWidth);
    items_.OnSpawn(shownBar_, item, resource);
  }
  view_.SetBackground(view_.ResourceLine(HudRow::BottomRow).ChildCount() > 0);
  view_.SetCloseButtonVisible(bar.CloseButtonVisible);
}

}  // namespace lw
