/*
 * Connects the sign for the next shaft with the models behind it. Button clicks go to the
 * TierModel's command or to the super cash confirmation, and changes of price, bonus and shaft
 * count flow back to the view. A CorridorUnlockEvent hides the sign and starts the animation, at
 * whose end UpdateSign decides anew where the sign stands and whether it shows.
 */
#include "mine/production/tier/tier_controller.h"

#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/tier/tier_model.h"
#include "mine/production/tier/tier_super_cash_model.h"
#include "mine/production/tier/tier_view.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

TierController::TierController(TierView& view, TierModel& model, TierSuperCashModel& superCash,
                               const CorridorConfig& corridors, ITutorialModel& tutorial, CashType cashType)
    : view_(view), model_(model), superCash_(superCash), corridors_(corridors) {
  BindCashButton(cashType);
  BindSuperCashButton();
  tutorial.AnyCorridorUnlocked().Subscribe(Disposer(), [this](bool any) { view_.SetTutorialArrowVisible(!any); });

  Subscribe<CorridorUnlockEvent>([this](const CorridorUnlockEvent& unlock) { OnCorridorUnlocked(unlock.Tier); });
  // Both events can change the outcome of UpdateSign: a new region may make room for a shaft, and
  // the level of a lone shaft decides whether a second is offered.
  OnEvent<MineRegionUnlockNewRegionEvent, CorridorLevelChangedEvent>().Subscribe(Disposer(), [this] { UpdateSign(); });
  UpdateSign();
}

void TierController::BindCashButton(CashType cashType) {
  BindTo(Disposer(), model_.UnlockNextCorridorCommand(), view_.UnlockButton());
  view_.UnlockButton().OnClickNonInteractableAsObservable().Subscribe(
      Disposer(), [cashType] { ShowNotEnoughCashBanner(cashType); });

  const ReadOnlyProperty<bool> reduced = model_.IsUnlockCostBoosted();
  // The merged signal carries no values, so the handler reads all three properties afresh.
  MergeAsUnit(model_.NextCorridorCostRx(), model_.NextUnlockPossibleRx(), reduced)
      .Subscribe(Disposer(), [this, reduced] {
        view_.SetUnlockCost(model_.NextCorridorCostRx().Value(), model_.NextUnlockPossibleRx().Value(),
                            reduced.Value());
      });
}

void TierController::BindSuperCashButton() {
  view_.SuperCashButton().OnClick().Subscribe(Disposer(), [this] { superCash_.BuyWithSuperCashConfirmation(); });

  const ReadOnlyProperty<int> price = superCash_.RequiredSuperCashForUnlock();
  const ReadOnlyProperty<bool> reduced = model_.IsUnlockCostBoosted();
  // The shaft count is merged in because IsSuperCashUnlockAllowed depends on it, even when the
  // price stays the same.
  MergeAsUnit(price, reduced, model_.CorridorCount()).Subscribe(Disposer(), [this, price, reduced] {
    view_.SetSuperCashUnlockCost(price.Value(), reduced.Value());
    // A price of 9999 still shows the button; 10000 hides it.
    view_.SetSuperCashButtonVisible(price.Value() < ProhibitiveSuperCashForUnlock &&
                                    superCash_.IsSuperCashUnlockAllowed());
  });
}

void TierController::OnCorridorUnlocked(int tier) {
  // A counter, not a flag, since a second shaft may be unlocked while the first animation runs.
  // The count then goes 1, 2, 1, 0, and the sign stays hidden until the last one ends.
  ++runningAnimations_;
  view_.SetVisible(false);
  SoundService::PlaySfxCreateNewShaft();
  view_.PlayUnlockAnimation(Disposer(), [this, tier] {
    // Must come before UpdateSign, which does nothing while the counter is above 0.
    --runningAnimations_;
    UpdateSign();
    Publish(TierUnlockAnimationDoneEvent{tier});
  });
}

void TierController::UpdateSign() {
  if (runningAnimations_ > 0) return;
  const int count = model_.CurrentNumberOfCorridors();
  view_.GetNode().SetPosition(corridors_.GetCorridorPosition(count + 1));
  // The extra condition concerns a count of exactly 1. With no shaft, or with two or more, room
  // alone decides.
  view_.SetVisible(model_.HasRoomForNextCorridor() && (count != 1 || model_.ShouldScrollToSecondMineShaft()));
}

}  // namespace lw
