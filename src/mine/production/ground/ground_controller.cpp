/*
 * Connects the ground's model with its view, its workers and the tutorials, and fills the
 * warehouse's info panel. State flows from the model to the view through subscriptions made in the
 * constructor, while taps leave as events that others answer. The panel controller is reached the
 * same way: the level button publishes an event, and Show binds the rows to the stats.
 */
#include "mine/production/ground/ground_controller.h"

#include <algorithm>

#include "localization/script_localization.h"
#include "map/camera/camera_events.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/ground/ground_view.h"
#include "mine/production/ground/ground_worker_model.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "ui/widgets/level_button_view.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

// The heap at the silo is at its largest when the workers need this many trips for it.
constexpr double TripsInFullHeap = 4;

}  // namespace

// View, config and tutorial are captured by reference, so they must outlive the subscriptions held
// by the disposer.
GroundController::GroundController(GroundModel& model, GroundView& view, WorkerControllers workers,
                                   const SurfaceConfig& config, ITutorialModel& tutorial,
                                   IElevatorTutorialModel& elevatorTutorial,
                                   IManagerHiringTutorialModel& hiringTutorial)
    : model_(model), view_(view) {
  // Delivers the workers that exist already as well as those that a later upgrade adds, so each
  // gets its view and controller here.
  model.EachWorker().Subscribe(Disposer(), [workers, &view, &config](GroundWorkerModel* worker) {
    workers.Create(*worker, view.AddWorker(config));
  });
  view.OnWorkersClicked().Subscribe(Disposer(), [] { Publish(GroundClickedEvent{}); });

  BindAreaButtons(Disposer(), view, ManagerArea::Ground, model, model.UpgradeableModel(), tutorial);
  view.LevelButton().GetButton().OnClick().Subscribe(Disposer(), [] { Publish(GroundOpenInfopanelEvent{}); });

  BindStock(tutorial);
  BindGuide(elevatorTutorial);
  tutorial.GroundGoldChangedAtLeastOnce().Subscribe(Disposer(),
                                                    [&view](bool unlocked) { view.SetTutorialUnlocked(unlocked); });
  // Two sources share one arrow: it disappears only when neither asks for it.
  CombineUsingOr(arrowRequested_, hiringTutorial.ElevatorManagerHiringTutorialActive())
      .Subscribe(Disposer(), [&view](bool visible) { view.SetManagerTutorialArrowVisible(visible); });
}

void GroundController::BindStock(const ITutorialModel& tutorial) {
  model_.GoldStoredRx().Subscribe(Disposer(), [this, &tutorial](double amount) {
    // With 3 workers carrying 50 each, a trip moves 150 and the heap is full at 600. The stats are
    // read when the stock changes, so an upgrade alone doesn't resize the heap.
    const double oneTrip =
        model_.CapacityStat().CurrentValue().Value() * model_.NumberOfWorkersStat().CurrentValue().Value();
    view_.SetGoldAmount(amount, oneTrip * TripsInFullHeap);
    // Only ever sets the flag to true, so the ground stays revealed when the stock drops back to
    // 0.
    if (amount > 0) tutorial.GroundGoldChangedAtLeastOnce().Set(true);
  });

  // Looks at all the workers, because one worker's event says nothing about the others. If A and
  // then B start loading, only A's start plays the animation, and it stops when the last of them
  // is done; DistinctUntilChanged drops the repeats in between.
  const auto anyoneLoads = [this] {
    return std::ranges::count(model_.GroundWorkers(), GroundWorkerState::Loading, &GroundWorkerModel::State) > 0;
  };
  OnEvent<GroundWorkerStateChangedEvent>()
      .Select(anyoneLoads)
      .DistinctUntilChanged()
      .Subscribe(Disposer(), [this](bool loading) { ShowUnloading(loading); });
  // Effects move ore without any worker changing state, so they drive the animation directly, past
  // the filter above.
  Subscribe<UnloadCashFromGroundAnimationEvent>(
      [this](const UnloadCashFromGroundAnimationEvent& effect) { ShowUnloading(effect.IsAnimating); });
}

void GroundController::ShowUnloading(bool unloading) {
  unloading ? view_.PlayUnloadAnimation(model_.GoldStored()) : view_.StopUnloadAnimation();
}

// The moving guide stands in for the fixed one while that is off the screen, so the two inputs
// have to be combined. Clicking it scrolls the camera to the top.
void GroundController::BindGuide(const IElevatorTutorialModel& elevatorTutorial) {
  SubscribeCombined(Disposer(), elevatorTutorial.ShowElevatorGuide(), view_.StaticGuideOnScreen(),
                    [this](bool guides, bool onScreen) {
                      view_.SetLevelingGuideVisible(guides);
                      view_.ShowMovingGuide(guides && !onScreen);
                    });
  view_.OnGuideClicked().Subscribe(Disposer(), [] { Publish(CameraScrollToTopCommandEvent{}); });
}

GroundInfoPanelController::GroundInfoPanelController(const InfoPanelServices& services, GroundModel& model)
    : AbstractInfoPanelController(services, ManagerArea::Ground), model_(model) {
  Subscribe<GroundOpenInfopanelEvent>([this] { Show(); });
  Subscribe<GroundSuperCashGainedEvent>(
      [this](const GroundSuperCashGainedEvent& gain) { GainSuperCash(gain.SupercashGain); });
}

// Runs for the level button and for a swipe to this panel alike. The headline's subscription
// belongs to the disposer of this opening, not to the controller's own, so that repeated openings
// don't pile up subscriptions.
void GroundInfoPanelController::Show() {
  AbstractUpgradeableModel& upgrade = model_.UpgradeableModel();
  IDisposer& shown = OpenFor(upgrade);
  SoundService::PlaySfxButtonWarehouse();

  total_.SetToStat(model_.TotalTransportationPerSecondStat(), upgrade);
  workers_.SetToStat(model_.NumberOfWorkersStat(), upgrade);
  capacity_.SetToStat(model_.CapacityStat(), upgrade);
  loadingSpeed_.SetToStat(model_.LoadingPerSecondStat(), upgrade);
  walkingSpeed_.SetToStat(model_.WalkingSpeedStat(), upgrade);
  model_.LevelRxReadonly().Subscribe(
      shown, [this](int level) { Panel().SetHeadLineText(ScriptLocalization::LevelWarehouse(level)); });
}

}  // namespace lw
