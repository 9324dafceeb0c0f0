/*
 * Connects an area's level button and manager slot to its models for as long as the owner lasts;
 * the widgets and the manageable model must last as long. Values flow from the models and the
 * global bus into the widgets, while a click on the slot goes out as an event on that bus.
 */
#include "mine/production/surface_area.h"

#include <algorithm>

#include "managers/area/manageable_model.h"
#include "managers/area/manager_events.h"
#include "mine/production/upgrade/upgradeable_model.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/widgets/level_button_view.h"

namespace lw {

SurfaceAreaView::SurfaceAreaView()
    : levelButton_(Attach<LevelButtonView>("LevelButton")), managerSlot_(Attach<ManagerSlotView>("ManagerSlot")) {}

void BindAreaButtons(IDisposer& owner, const SurfaceAreaView& view, ManagerArea area,
                     const AbstractManageableModel& model, const AbstractUpgradeableModel& upgrade,
                     const ITutorialModel& tutorial) {
  LevelButtonView& button = view.LevelButton();
  upgrade.LevelRxReadonly().Subscribe(owner, [&button](int level) { button.SetLevel(level); });
  upgrade.MaxLvlPossibleToUpgradeRx().Subscribe(
      owner, [&button](int count) { button.SetNumberOfAffordableLevelUpgrades(count); });
  GlobalBus().OnEvent<BargainEffectStateChangedEvent>().Subscribe(
      owner, [&button, area](const BargainEffectStateChangedEvent& bargain) {
        // The bus carries the bargains of other areas too, and those must leave this button alone.
        if (bargain.ManagerArea == area) button.SetBargainEffectActive(bargain.Active);
      });

  ManagerSlotView& slot = view.ManagerSlot();
  model.HasManagerAssigned().Subscribe(owner, [&slot](bool assigned) { slot.SetHasManagerAssigned(assigned); });
  slot.OnClick().Subscribe(owner, [&model, area] { GlobalBus().Publish(OpenManagerInfopanelEvent{area, model.Id()}); });

  // Both widgets wait for the first shaft's level, not this area's own, and each has its own
  // threshold.
  tutorial.FirstCorridorLevel().Subscribe(owner, [&button, &slot](int level) {
    slot.SetManagerButtonVisible(level >= LevelUnlocksManager);
    button.SetActive(level >= LevelUnlocksUpgradeButtons);
  });
}

}  // namespace lw
