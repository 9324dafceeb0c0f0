/*
 * Turns the model's counts into the state of one button: the assigned count decides whether it is
 * visible, the ready count whether it can be clicked. A click on the active button plays the sound
 * and activates all, while a click on the inactive one opens a banner that says why nothing
 * happens.
 */
#include "managers/views/activate_all_button.h"

#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "managers/model/manager_pool.h"
#include "ui/audio/sound_service.h"

namespace lw {

void ActivateAllManagersView::SetReadyCount(int count) {
  ActivateButton.SetInteractable(count > 0);
  badge_.SetActive(count > 0);
  count_.SetText(std::to_string(count));
}

ActivateAllManagersController::ActivateAllManagersController(ActivateAllManagersView& view,
                                                             ActivateAllManagerModel& model) {
  model.AssignedCount().Subscribe(Disposer(), [&view](int count) { view.SetActive(count > 0); });
  model.ReadyCount().Subscribe(Disposer(), [&view](int count) { view.SetReadyCount(count); });
  view.ActivateButton.OnClick().Subscribe(Disposer(), [&model] {
    SoundService::PlaySfxBoostAllManagers();
    model.ActivateAll();
  });
  view.ActivateButton.OnClickNonInteractableAsObservable().Subscribe(
      Disposer(), [] { Publish(OpenTextBannerEvent{ScriptLocalization::NoManagerEffectsReady()}); });
}

}  // namespace lw
