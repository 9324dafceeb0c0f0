/*
 * Fills the shared panel with one shaft's level, tutorial arrow, super cash and stats, and does so
 * again when a swipe leads to another shaft.
 */
#include "mine/production/corridor/corridor_info_panel.h"

#include "localization/script_localization.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/swipe_navigation.h"

namespace lw {

void CorridorInfoPanelController::Show(CorridorModel& corridor) {
  AbstractUpgradeableModel& upgrade = corridor.UpgradeableModel();
  const int tier = corridor.Tier();
  // Everything subscribed below is tied to this disposer rather than to the controller, which
  // stays while the shafts it shows change.
  IDisposer& shown = OpenFor(upgrade, tier);

  corridor.LevelRx().Subscribe(
      shown, [this, tier](int level) { Panel().SetHeadLineText(ScriptLocalization::LevelMineShaft(tier, level)); });
  corridor.ShouldShowTutorial().Subscribe(shown, [this](bool show) { Panel().SetTutorialArrowVisible(show); });
  OnEvent<CorridorSuperCashGainedEvent>().Subscribe(shown, [this, tier](const CorridorSuperCashGainedEvent& gained) {
    // The event carries gains of any shaft, so those of other tiers are dropped.
    if (gained.Tier == tier) GainSuperCash(gained.SupercashGain);
  });

  totalGain_.SetToStat(corridor.CompleteCorridorGainPerSecondStat(), upgrade);
  numberOfWorkers_.SetToStat(corridor.NumberOfWorkersStat(), upgrade);
  walkingSpeed_.SetToStat(corridor.WorkerWalkingSpeedStat(), upgrade);
  gainPerSecond_.SetToStat(corridor.WorkerGainPerSecondStat(), upgrade);
  capacity_.SetToInfiniteStat(corridor.WorkerCapacityStat(), upgrade);
}

void CorridorInfoPanelController::OnSwipedTo() {
  // Without a shaft to display, the panel stays as it is.
  if (CorridorModel* corridor = services_.Swipe.CorridorModelToDisplay()) Show(*corridor);
}

}  // namespace lw
