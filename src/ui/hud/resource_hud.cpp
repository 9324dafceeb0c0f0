#include "ui/hud/resource_hud.h"

#include "engine/reactive/timers.h"
#include "ui/feedback/particle_events.h"

namespace lw {

void ResourceHudView::SetBackground(bool twoLines) {
  Child("Background").SetHeight(Data().Float(twoLines ? "two-lines-height" : "one-line-height"));
}

void ResourceHudView::SetTutorialArrowActive(bool active) {
  constexpr int AboveThePanels = 5000;
  Node& button = CloseButton.GetNode();
  Child("CloseBar/TutorialArrow").SetActive(active);
  button.SetLayer(active ? std::optional(Layer::Popup) : std::nullopt);
  button.SetOrder(active ? AboveThePanels : closeButtonOrder_);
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
  model.ShowCloseTutorialArrow().Subscribe(Disposer(), [this](bool shown) { view_.SetTutorialArrowActive(shown); });
}

void ResourceHudController::Rebuild() {
  shownBar_.Clear();
  toastOut_.Clear();
  const std::optional<ResourceBarType> barType = model_.ActiveResourceBar().Value();
  view_.SetActive(barType.has_value());
  if (!barType) return;

  const ResourceHudBarConfig& bar = config_.GetConfig(*barType);
  std::optional<HudRow> toasters;
  view_.ResourceLine(HudRow::BottomRow).SetActive(true);
  for (const ResourceConfig& resource : bar.ResourceConfigs) {
    if (!model_.IsShown(resource)) continue;
    ResourceItemView& item = itemViews_.Spawn(shownBar_, view_.ResourceLine(resource.Row));
    item.GetNode().SetWidth(bar.CellWidth);
    items_.OnSpawn(shownBar_, item, resource);
    if (resource.Toaster) toasters = resource.Row;
  }
  view_.SetBackground(view_.ResourceLine(HudRow::BottomRow).ChildCount() > 0);
  if (toasters) ToastRow(*toasters);
  view_.SetCloseButtonVisible(bar.CloseButtonVisible);
}

void ResourceHudController::ToastRow(HudRow row) {
  const auto show = [this, row](bool shown) {
    view_.ResourceLine(row).SetActive(shown);
    view_.SetBackground(shown && row == HudRow::BottomRow);
  };
  show(false);
  constexpr double SecondsAfterLastParticle = 0.5;
  OnEvent<RevealGemCountersCommand>().Subscribe(shownBar_, [this, show] {
    toastOut_.Clear();
    show(true);
    After(toastOut_, SecondsAfterLastParticle, [show] { show(false); });
  });
  OnEvent<PlayBufferedParticleAttractorAnimation>()
      .Where([](const PlayBufferedParticleAttractorAnimation& flight) {
        return flight.Flight.ParticleType == ParticleType::Gems;
      })
      .Subscribe(shownBar_, [this, show](const PlayBufferedParticleAttractorAnimation& flight) {
        toastOut_.Clear();
        show(true);
        MergeAsUnit(flight.Flight.OnAllParticlesHit, flight.Flight.OnParticlesCancelled)
            .First()
            .Subscribe(shownBar_,
                       [this, show] { After(toastOut_, SecondsAfterLastParticle, [show] { show(false); }); });
      });
}

}  // namespace lw
