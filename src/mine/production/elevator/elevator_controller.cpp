/*
 * Turns the elevator model's state into movements and animations of its view, and passes taps back
 * to the model as StartMoving. The controller first draws the position, load and state that it
 * finds, then follows the model's events, so a stored trip can be picked up midway. Durations come
 * from the model, and the next state event moves the display on, not the end of an animation. The
 * info panel has a controller of its own, which opens on a command that the level button publishes
 * and fills its rows from the same model.
 */
#include "mine/production/elevator/elevator_controller.h"

#include "localization/script_localization.h"
#include "managers/area/manager_events.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/elevator/elevator_model.h"
#include "mine/production/elevator/elevator_view.h"
#include "mine/production/tier/tier_events.h"
#include "mine/production/visuals/worker_looks.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "ui/widgets/level_button_view.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

// The boost tutorial has the player's attention first.
Observable<bool> AsksForElevatorUpgrade(const ITutorialModel& tutorial,
                                        const IElevatorTutorialModel& elevatorTutorial) {
  // Used by both the scene's controller and the info panel, so that their upgrade hints follow the
  // same condition.
  return CombineUsingAnd(elevatorTutorial.ShowElevatorUpgradeTutorial(), tutorial.BoostTutorialActive().Negate());
}

}  // namespace

ElevatorController::ElevatorController(ElevatorModel& model, ElevatorView& view, const CorridorConfig& corridors,
                                       const SurfaceConfig& config, ITutorialModel& tutorial,
                                       IElevatorTutorialModel& elevatorTutorial, const WorkerLooks& looks)
    : model_(model), view_(view), corridors_(corridors) {
  looks.Look(WorkerLookArea::Elevator).Subscribe(Disposer(), [&view](const WorkerLook& look) {
    view.Operator().SetSkin(look.SkinName());
    view.SetCabin(look.Car, look.Frame);
  });
  BindTrips();
  BindOperator(tutorial);
  SetupTutorial(tutorial, elevatorTutorial);
  Make<WorkerTintAnimationController>(Disposer(), model, view.Operator(), config.ElevatorWorkerTintAnimationConfig);

  BindAreaButtons(Disposer(), view, ManagerArea::Elevator, model, model.UpgradeableModel(), tutorial);
  view.LevelButton().GetButton().OnClick().Subscribe(Disposer(),
                                                     [] { Publish(OpenInfoPanelCommand{ManagerArea::Elevator}); });
  model.UpgradeableModel().LevelRxReadonly().Subscribe(Disposer(), [&view](int level) { view.SetLevel(level); });
  Subscribe<OverdriveEffectChangedEvent>(
      [&view](const OverdriveEffectChangedEvent& effect) { view.SetOverdriveActive(effect.Active); });
  // Published last, so that listeners receive a view that already has its bindings.
  Publish(ElevatorInitEvent{&view});
}

void ElevatorController::BindTrips() {
  const int tier = model_.Position();
  // A position below 1 is the surface, which has no shaft whose height could be looked up.
  tier < 1 ? view_.SetPositionToTop() : view_.SetPosition(corridors_.GetCorridorPosition(tier).Y);

  const auto showLoad = [this] { view_.SetGoldAmount(model_.CurrentGoldLoaded(), Capacity()); };
  // Called once by hand, because the event reports changes only and a stored trip may begin with
  // ore on board.
  showLoad();
  Subscribe<ElevatorCurrentGoldLoadedChangedEvent>(showLoad);

  // The position has to be set before this, because a state on the way down or up starts a
  // movement from where the cabin stands.
  SetViewAccordingToState(model_.State());
  Subscribe<ElevatorStateChangedEvent>(
      [this](const ElevatorStateChangedEvent& change) { SetViewAccordingToState(change.State); });
  // Loading that resumes from a stored trip may have a different time left than a fresh one, so
  // the length is read from the model again.
  Subscribe<ElevatorReloadingEvent>(
      [this] { view_.UpdateGoldAnimationLength(model_.SecondsTillLoadingCompletedFromCurrentCorridor()); });
}

void ElevatorController::BindOperator(const ITutorialModel& tutorial) {
  ElevatorBoyView& boy = view_.Operator();
  boy.OnClick().Subscribe(Disposer(), [this] { OnElevatorBoyClicked(); });
  Subscribe<ElevatorManagerClickedEvent>([this] { model_.StartMoving(); });

  // The signals only say that something may have changed; the answer is worked out from the model
  // each time. A new shaft is among them because it brings no state change of its own. With a
  // manager assigned, the operator cannot be tapped at all.
  MergeAsUnit(model_.HasManagerAssigned(), OnEvent<ElevatorStateChangedEvent, TierNewCorridorUnlockedEvent>())
      .Subscribe(Disposer(),
                 [this, &boy] { boy.SetClickable(model_.CanBeMoved() && !model_.HasManagerAssigned().Value()); });
  SubscribeCombined(Disposer(), model_.ElevatorStateRx(), tutorial.FirstCorridorLevel(),
                    [&boy](ElevatorState state, int level) {
                      // The shine invites a tap in the early game only: it ends as soon as the
                      // trip starts, and for good once the first shaft reaches
                      // LevelUnlocksManager.
                      boy.SetShine(state == ElevatorState::WaitingOnTop && level < LevelUnlocksManager);
                    });
}

void ElevatorController::OnElevatorBoyClicked() {
  // Asked again at the tap itself, since the clickable flag is renewed only when one of its
  // signals arrives. A refused tap leaves the arrow up and makes no sound.
  if (!model_.CanBeMoved()) return;
  model_.StartMoving();
  view_.SetTutorialArrowVisible(false);
  SoundService::PlaySfxTapInactiveWorker();
}

void ElevatorController::SetupTutorial(const ITutorialModel& tutorial, const IElevatorTutorialModel& elevatorTutorial) {
  tutorial.CorridorGoldChangedAtLeastOnce().Subscribe(Disposer(),
                                                      [this](bool unlocked) { view_.SetTutorialUnlocked(unlocked); });
  // Either signal turning true hides the arrow. A false value is filtered out, so losing the
  // manager does not bring it back.
  Merge(tutorial.GroundGoldChangedAtLeastOnce(), model_.HasManagerAssigned()).IfTrue().Subscribe(Disposer(), [this] {
    view_.SetTutorialArrowVisible(false);
  });
  CombineUsingOr(AsksForElevatorUpgrade(tutorial, elevatorTutorial), elevatorTutorial.ShowElevatorGuide())
      .Subscribe(Disposer(), [this](bool visible) { view_.SetLevelingTutorialVisible(visible); });
}

void ElevatorController::SetViewAccordingToState(ElevatorState state) {
  // Gold animations of the previous state must end before the new state starts its own.
  view_.StopGoldAnimations();
  // The operator works only while ore changes hands; he is idle during the drive as well as while
  // he waits on top.
  const bool isWorking = state == ElevatorState::Loading || state == ElevatorState::UnloadingOnTop;
  isWorking ? view_.Operator().SetWorking() : view_.Operator().SetIdle();

  const int tier = model_.CurrentTier();
  switch (state) {
    case ElevatorState::OnWayDown:
      // On the way down, CurrentTier is the stop that the cabin leaves, so from tier 2 it heads
      // for shaft 3 and takes the time of one tier.
      return view_.MoveToPosition(corridors_.GetCorridorPosition(tier + 1).Y, model_.SecondsToDriveOneTier());
    // The way up is a single movement without stops: from tier 3 it lasts three times the time of
    // one tier.
    case ElevatorState::OnWayUp: return view_.MoveToTop(tier * model_.SecondsToDriveOneTier());
    case ElevatorState::Loading: return ShowLoading();
    case ElevatorState::UnloadingOnTop: return view_.UnloadGoldAnimation(model_.SecondsTillUnloadingCompleted());
    case ElevatorState::WaitingOnTop: return;
  }
}

void ElevatorController::ShowLoading() {
  const double amount = model_.AmountToLoadFromCurrentCorridor();
  // A full cabin or an empty shaft gives nothing to animate, though the operator already has his
  // working pose.
  if (model_.IsCapacityReached() || amount <= 0) return;
  // The animation is given the total to end at, not the amount added: with 40 on board and 25 to
  // load, it is 65.
  view_.LoadGoldAnimation(model_.SecondsTillLoadingCompletedFromCurrentCorridor(), model_.CurrentGoldLoaded() + amount,
                          Capacity());
}

double ElevatorController::Capacity() const {
  return model_.ElevatorCapacityStat().CurrentValue().Value();
}

ElevatorInfoPanelController::ElevatorInfoPanelController(const InfoPanelServices& services, ElevatorModel& model,
                                                         ITutorialModel& tutorial,
                                                         IElevatorTutorialModel& elevatorTutorial)
    : AbstractInfoPanelController(services, ManagerArea::Elevator),
      model_(model),
      tutorial_(tutorial),
      elevatorTutorial_(elevatorTutorial) {
  Subscribe<OpenInfoPanelCommand>([this](const OpenInfoPanelCommand& command) {
    // The command is shared by all areas, so those meant for other panels have to be ignored.
    if (command.Area == ManagerArea::Elevator) Show();
  });
  // Subscribed for the controller's whole life and not in Show, so that it does not depend on the
  // panel having been opened.
  Subscribe<ElevatorSuperCashGainedEvent>(
      [this](const ElevatorSuperCashGainedEvent& gain) { GainSuperCash(gain.SupercashGain); });
}

void ElevatorInfoPanelController::Show() {
  AbstractUpgradeableModel& upgrade = model_.UpgradeableModel();
  // Show runs again for every opening and every swipe to this panel. Its subscriptions therefore
  // go into the disposer that OpenFor returns, not into the controller's own, where they would
  // pile up.
  IDisposer& shown = OpenFor(upgrade);
  SoundService::PlaySfxButtonElevator();

  // The rows exist since construction; here they are only tied to their stats and to the upgrade.
  total_.SetToStat(model_.ElevatorTotalTransportation(), upgrade);
  load_.SetToStat(model_.ElevatorCapacityStat(), upgrade);
  speed_.SetToStat(model_.ElevatorSpeedStat(), upgrade);
  loadingSpeed_.SetToStat(model_.ElevatorLoadSpeedStat(), upgrade);

  upgrade.LevelRxReadonly().Subscribe(
      shown, [this](int level) { Panel().SetHeadLineText(ScriptLocalization::LevelElevator(level)); });
  AsksForElevatorUpgrade(tutorial_, elevatorTutorial_).Subscribe(shown, [this](bool visible) {
    Panel().SetTutorialArrowVisible(visible);
  });
  elevatorTutorial_.ShowElevatorGuide().Subscribe(shown,
                                                  [this](bool visible) { Panel().SetElevatorGuideVisible(visible); });
}

}  // namespace lw
