/*
 * Carries a miner's state from the model to the view and taps from the button to the model. A tap
 * never touches the view directly: it changes the model's state, and that change comes back
 * through the subscription to WorkerStateRx. The subscriptions end with the controller's disposer,
 * so the model and the view have to outlive it.
 */
#include "mine/production/miner/corridor_worker_controller.h"

#include "engine/ui/button.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/miner/corridor_worker_model.h"
#include "mine/production/miner/corridor_worker_view.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"

namespace lw {

CorridorWorkerController::CorridorWorkerController(CorridorWorkerModel& model, CorridorWorkerView& view,
                                                   Button& workerButton, ITutorialModel& tutorial)
    : model_(model), view_(view) {
  model.WorkerStateRx().Subscribe(Disposer(), [this](CorridorWorkerState state) { SetViewAccordingToState(state); });
  model.VisibilityToggle().Subscribe(Disposer(), [this](bool visible) { view_.SetActive(visible); });
  BindHints(tutorial);

  workerButton.OnClick().Subscribe(Disposer(), [this] { OnTapped(); });
}

void CorridorWorkerController::OnTapped() {
  // ClickWorker ignores a busy miner anyway, but without this check the sound would play for a tap
  // that starts nothing.
  if (!model_.IsIdle() || model_.Corridor().HasManagerAssigned().Value()) return;
  model_.ClickWorker();
  SoundService::PlaySfxTapInactiveWorker();
}

void CorridorWorkerController::SetViewAccordingToState(CorridorWorkerState state) {
  const CorridorModel& shaft = model_.Corridor();
  // The stats are read as the state begins, the same ones from which the model sets its timer, so
  // that the view arrives when the model does. A later change counts from the next state on.
  const double oneWay = shaft.WorkerSecondsOneWayStat().CurrentValue().Value();
  const double speed = shaft.WorkerWalkingSpeedStat().CurrentValue().Value();
  switch (state) {
    case CorridorWorkerState::Idle: return view_.Wait();
    // He keeps his waiting pose until the random delay after the tap is over.
    case CorridorWorkerState::Clicked: return;
    case CorridorWorkerState::WalkingFromStorageToStones:
      return view_.WalkToStones(shaft.CalculateQuotientMined(), oneWay, speed);
    case CorridorWorkerState::WorkingOnStones:
      // The last argument gives him a progress bar only while he is the shaft's sole miner.
      return view_.WorkOnRocks(shaft.WorkerSecondsTillCapacityReachedStat().CurrentValue().Value(),
                               shaft.WorkerGainPerSecondStat().IsBoostedByManager().Value(),
                               shaft.Workers().size() == 1);
    case CorridorWorkerState::WalkingFromStonesToStorage: return view_.WalkToStorage(oneWay, speed);
  }
}

// A waiting miner of the first shaft shines until it can have a manager, and has an arrow until ore has been mined.
void CorridorWorkerController::BindHints(ITutorialModel& tutorial) {
  const CorridorModel& shaft = model_.Corridor();
  if (shaft.Tier() != 1) return;
  const ReadOnlyProperty<bool> hasMined = tutorial.CorridorGoldChangedAtLeastOnce();
  // The merged sources only say that something changed, so the callback reads all values afresh.
  // hasMined is captured by value because the local ends with this call.
  MergeAsUnit(model_.WorkerStateRx(), shaft.LevelRx(), hasMined).Subscribe(Disposer(), [this, &shaft, hasMined] {
    const bool invitesTap = model_.IsIdle() && shaft.Level() < LevelUnlocksManager;
    view_.SetIdleEffectVisible(invitesTap);
    view_.SetTutorialArrowVisible(invitesTap && !hasMined.Value());
  });
}

}  // namespace lw
