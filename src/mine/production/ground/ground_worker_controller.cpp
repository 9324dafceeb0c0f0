/*
 * Joins one worker's model to his view. A change of the model's state picks the animation, the
 * walk and the bar, with lengths read from the models at that moment; clicks go the other way and
 * end in StartWalkingToElevator. The view reports nothing back, so the model's own timer decides
 * when a step is over.
 */
#include "mine/production/ground/ground_worker_controller.h"

#include "managers/area/manager_events.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/ground/ground_worker_model.h"
#include "mine/production/ground/ground_worker_view.h"
#include "mine/production/surface_area.h"
#include "mine/production/visuals/worker_looks.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

GroundWorkerController::GroundWorkerController(GroundWorkerModel& model, GroundWorkerView& view,
                                               const SurfaceConfig& config, ITutorialModel& tutorial,
                                               GroundWorkerResourceSpriteOverrideService& sprites,
                                               const WorkerLooks& looks)
    : model_(model), view_(view) {
  looks.Look(WorkerLookArea::Ground).Subscribe(Disposer(), [&view](const WorkerLook& look) {
    view.SetSkin(look.SkinName());
  });
  model.WorkerStateRx().Subscribe(Disposer(), [this](GroundWorkerState state) { SetViewAccordingToState(state); });
  Subscribe<GroundGoldChangedEvent>([this] {
    if (model_.State() == GroundWorkerState::Loading) view_.UpdateLoadAnimationLength(model_.SecondsTillLoaded());
  });
  BindClicks();
  BindTutorial(tutorial);

  // Both streams are needed: an override that comes while he is walking passes this test in
  // neither state, and is looked at again when his state changes. If it is set and taken back
  // before he loads, his cart never shows it.
  SubscribeCombined(Disposer(), sprites.SpriteOverride(), model.WorkerStateRx(),
                    [&view](const std::optional<Sprite>& sprite, GroundWorkerState state) {
                      if (state == (sprite ? GroundWorkerState::Loading : GroundWorkerState::Waiting))
                        view.SetTransportResourceSprite(sprite);
                    });
  model.Ground().WorkersVisible().Subscribe(Disposer(), [&view](bool visible) { view.SetActive(visible); });
  Make<WorkerTintAnimationController>(Disposer(), model.Ground(), view, config.GroundWorkerTintAnimationConfig);
}

void GroundWorkerController::BindClicks() {
  Subscribe<GroundClickedEvent>([this] {
    // The handler looks at no worker's id, so whoever is waiting sets off. StartWalkingToElevator
    // makes the same test, but without this one the sound would also play for a worker who is
    // already on his way.
    if (model_.State() != GroundWorkerState::Waiting) return;
    model_.StartWalkingToElevator();
    SoundService::PlaySfxTapInactiveWorker();
  });
  Subscribe<GroundManagerClickedEvent>([this](const GroundManagerClickedEvent& click) {
    // The id is the model's address, so just the picked worker reacts. He needs no test of his
    // state here, because the call does nothing unless he waits.
    if (click.WorkerId == &model_) model_.StartWalkingToElevator();
  });
}

void GroundWorkerController::BindTutorial(const ITutorialModel& tutorial) {
  // The level is watched as well as the state, so that the shine goes out when LevelUnlocksManager
  // is reached even if he is still waiting.
  SubscribeCombined(Disposer(), model_.WorkerStateRx(), tutorial.FirstCorridorLevel(),
                    [this](GroundWorkerState state, int level) {
                      view_.SetIdle(state == GroundWorkerState::Waiting && level < LevelUnlocksManager);
                    });

  // Whether the arrow starts visible is read once. After that the first of the three signals hides
  // it, and nothing here shows it again.
  view_.SetTutorialArrowVisible(!tutorial.GroundGoldChangedAtLeastOnce().Value());
  MergeAsUnit(OnEvent<GroundClickedEvent>(), model_.Ground().HasManagerAssigned().IfTrue(),
              tutorial.GroundWorkerReturnedAtLeastOnce().IfTrue())
      .First()
      .Subscribe(Disposer(), [this] { view_.SetTutorialArrowVisible(false); });
}

void GroundWorkerController::SetViewAccordingToState(GroundWorkerState state) {
  const GroundModel& ground = model_.Ground();
  const double capacity = ground.CapacityStat().CurrentValue().Value();
  // This must come before SetWalkSpeed, because it puts the animation's time scale back to 1.
  view_.SetAnimationAccordingToState(state);
  // Sets the heap to what he carries now, before a timed fill or emptying changes it from there.
  view_.SetGold(model_.GoldLoaded(), capacity);

  if (state == GroundWorkerState::Loading) {
    view_.LoadGold(model_.SecondsTillLoaded(), model_.LoadingAmount(), capacity);
  } else if (state == GroundWorkerState::Unloading) {
    // A waiting worker is left out of the last branch, so he gets no new walk and stays where he
    // is.
    view_.UnloadGold(model_.SecondsTillUnloaded());
  } else if (state != GroundWorkerState::Waiting) {
    const double seconds = ground.SecondsOneWayStat().CurrentValue().Value();
    view_.SetWalkSpeed(ground.WalkingSpeedStat().CurrentValue().Value());
    state == GroundWorkerState::WalkingToHouse ? view_.WalkToBase(seconds) : view_.WalkToRefinery(seconds);
  }
}

}  // namespace lw
