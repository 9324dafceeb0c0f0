#include "mine/production/corridor/corridor_controller.h"

#include <utility>

#include "managers/area/manager_events.h"
#include "mine/production/corridor/corridor_info_panel.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_view.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/visuals/manager_slot_view.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/widgets/level_button_view.h"

namespace lw {

CorridorController::CorridorController(CorridorModel& model, CorridorView& view, CorridorInfoPanelController& infoPanel,
                                       ITutorialModel& tutorial, IManagerHiringTutorialModel& hiringTutorial)
    : model_(model), view_(view), tier_(model.Tier()) {
  view.SetTier(Tier());
  BindLevel(infoPanel);
  BindStorage(tutorial);
  BindManager(hiringTutorial);
}

int CorridorController::Tier() const {
  return tier_;
}

Node& CorridorController::Transform() const {
  return view_.GetNode();
}

Node& CorridorController::ManagerPosition() const {
  return view_.ManagerSlot().ManagerPosition();
}

Button& CorridorController::WorkerButton() const {
  return view_.CorridorWorkerButton();
}

void CorridorController::BindLevel(CorridorInfoPanelController& infoPanel) {
  model_.LevelRx().Subscribe(Disposer(), [this](int level) {
    view_.SetLevel(level);
    view_.SetExistingRocksPercentage(model_.CalculateQuotientMined());
    view_.ManagerSlot().SetManagerButtonVisible(Tier() != 1 || level >= LevelUnlocksManager);
  });
  model_.UpgradeableModel().MaxLvlPossibleToUpgradeRx().Subscribe(
      Disposer(), [this](int affordable) { view_.LevelButton().SetNumberOfAffordableLevelUpgrades(affordable); });
  model_.ShouldShowTutorial().Subscribe(Disposer(), [this](bool show) { view_.SetTutorialArrowVisible(show); });
  view_.LevelButton().GetButton().OnClick().Subscribe(Disposer(), [this, &infoPanel] { infoPanel.Show(model_); });
  Subscribe<BargainEffectStateChangedEvent>([this](const BargainEffectStateChangedEvent& bargain) {
    if (bargain.ManagerArea == ManagerArea::Corridor && bargain.Tier == Tier())
      view_.LevelButton().SetBargainEffectActive(bargain.Active);
  });
}

void CorridorController::BindStorage(ITutorialModel& tutorial) {
  model_.GoldRx().Subscribe(Disposer(), [this, &tutorial](double gold) {
    view_.SetStorageGold(gold, gold / model_.WorkerCapacityStat().CurrentValue().Value());
    if (gold > 0) tutorial.CorridorGoldChangedAtLeastOnce().Set(true);
  });
  model_.DrillEffectActive().Subscribe(Disposer(), [this](bool active) { view_.SetDrillEffectActive(active); });
  Subscribe<ElevatorStateChangedEvent>(
      [this](const ElevatorStateChangedEvent& elevator) { OnElevatorStateChanged(elevator); });
}

void CorridorController::BindManager(IManagerHiringTutorialModel& hiringTutorial) {
  ManagerSlotView& slot = view_.ManagerSlot();
  model_.HasManagerAssigned().Subscribe(Disposer(), [&slot](bool assigned) { slot.SetHasManagerAssigned(assigned); });
  // The hiring tutorial points at empty places only: a savegame without its record may start it over shafts that
  // have their managers already.
  CombineLatest(hiringTutorial.CorridorManagerHiringTutorialActive(), model_.HasManagerAssigned(),
                managerArrowRequested_,
                [](bool hiring, bool assigned, bool requested) { return (hiring && !assigned) || requested; })
      .Subscribe(Disposer(), [&slot](bool show) { slot.SetTutorialArrowVisible(show); });
  slot.OnClick().Subscribe(Disposer(), [this] { Publish(OpenManagerInfopanelEvent{ManagerArea::Corridor, Tier()}); });
}

// Every shaft hears of every trip, but only the one that the elevator loads at shows it. The others have nothing to
// do unless they showed the last one, and then they need not read their model or their view.
void CorridorController::OnElevatorStateChanged(const ElevatorStateChangedEvent& elevator) {
  const bool unloading = elevator.State == ElevatorState::Loading && elevator.Tier == tier_ && model_.Gold() > 0;
  // Only this controller tells the view to show it, so the view cannot show it unless it was last told to.
  if (!std::exchange(showsUnloading_, unloading) && !unloading) return;
  view_.SetUnloading(unloading);
}

}  // namespace lw
