/*
 * Connects one area's model with the upgrade part of the panel in both directions: the model's
 * values go to the view's setters, while the slider and the button act on the model. Every
 * subscription belongs to the owner passed in, so ending it frees the view for the next area. The
 * callbacks use this object, which must therefore live as long as they can run.
 */
#include "mine/production/info_panel/upgradeable_controller.h"

#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "mine/economy/cash_model.h"
#include "mine/production/info_panel/info_panel_view.h"
#include "mine/production/upgrade/upgradeable_model.h"
#include "ui/audio/sound_service.h"
#include "ui/widgets/force_touch.h"

namespace lw {

UpgradeableController::UpgradeableController(IDisposer& owner, MineStatsInfoPanelView& view,
                                             AbstractUpgradeableModel& model, CashType cashType)
    : view_(view), model_(model), cashType_(cashType) {
  BindAmount(owner);
  BindButton(owner);
  BindMilestone(owner);
}

// The slider keeps its position from one area to the next, and the area takes that over.
void UpgradeableController::BindAmount(IDisposer& owner) {
  // Comes before the subscription below, which skips the present value, so taking over the
  // slider's amount on opening plays no sound.
  model_.UpgradeFactorRx().Follow(owner, view_.SelectedAmount());
  model_.UpgradeFactorRx().SkipLatestValueOnSubscribe().Subscribe(owner, [this](UpgradeFactor amount) {
    // A change that began at the slider comes back here as well; SelectAmount then leaves the
    // slider alone, so only a change from elsewhere moves it.
    view_.SelectAmount(amount);
    SoundService::PlaySfxChangeTab();
  });
  model_.NumOfLevelsToUpgrade().Subscribe(owner, [this](int levels) { view_.SetNumberOfLevelsToUpgrade(levels); });
}

void UpgradeableController::BindButton(IDisposer& owner) {
  const ReadOnlyProperty<bool> possible = model_.IsCurrentUpgradePossible();
  const HapticReactiveForceTouchCommand press(owner, possible);
  press.Subscribe(owner, [this] { model_.UpgradeCommand().Execute(); });
  press.BindTo(owner, view_.UpgradeButton(), {}, [] { SoundService::PlaySfxLevelUpWorkers(); });
  // A button that cannot be used still reports the release of a press, which is the moment to tell
  // the player why nothing happened.
  view_.UpgradeButton().OnPointerUpAsNonInteractable().Subscribe(owner, [this] { ExplainRefusal(); });

  const ReadOnlyProperty<bool> boosted = model_.UpgradeCostStat().IsBoostedByManager();
  // The colour depends on both values, so a change of either one reads both again.
  MergeAsUnit(possible, boosted).Subscribe(owner, [this, possible, boosted] {
    view_.SetButtonColor(possible.Value(), boosted.Value());
  });
  model_.CurrentUpgradeCost().Subscribe(owner, [this](double cost) { view_.SetUpgradeCost(cost); });
  model_.IsMaxLvlRxReadonly().Subscribe(owner, [this](bool reached) { view_.SetMaxLevelReached(reached); });
}

void UpgradeableController::BindMilestone(IDisposer& owner) {
  model_.SuperCashGainAfterUpgrade().Subscribe(owner, [this](double gain) {
    // If the selected upgrade earns super cash, that gain is shown; if it earns none, the panel
    // shows what the next milestone would pay.
    view_.SetNextSuperCashGain(gain > 0 ? gain : model_.SuperCashGainAtNextBigUpgradeLevel());
  });
  // The level moves the progress bar, and the selected amount moves only the preview, so either
  // has to trigger a redraw.
  MergeAsUnit(model_.LevelRxReadonly(), model_.LevelAfterSelectedUpgrade()).Subscribe(owner, [this] {
    ShowNextBoost();
  });
}

void UpgradeableController::ExplainRefusal() const {
  // The maximum is tested first, because more cash would not help there. If the upgrade has become
  // possible by the time of the release, neither case applies and no banner appears.
  if (model_.IsMaxLevel()) {
    GlobalBus().Publish(OpenTextBannerEvent{ScriptLocalization::AlreadyMax()});
  } else if (!model_.IsCurrentUpgradePossible().Value()) {
    ShowNotEnoughCashBanner(cashType_);
  }
}

void UpgradeableController::ShowNextBoost() {
  const int milestone = model_.NextBigUpgradeLevel();
  // A negative level means that no milestone is left, so there is no distance for SetNextBoost to
  // divide by.
  if (milestone < 0) return view_.SetMaxLevelBoost();
  view_.SetNextBoost(model_.LevelRxReadonly().Value(), model_.NumOfLevelsToUpgrade().Value(), milestone,
                     model_.LastBigUpgradeAtLevel());
}

}  // namespace lw
