/*
 * Leads a prestige from the offer to its celebration. The panel shows factors, reward and price,
 * and its button opens a confirmation that performs the prestige. When the mine is next opened,
 * the feedback controller finds the flag AfterPrestigeBeforeMineOpened, holds back the super cash
 * gained and, after a delay, asks for the popup whose texts and flying reward the strategy
 * supplies.
 */
#include "mine/screens/prestige_panel.h"

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "mine/economy/prestige.h"
#include "savegame/model/mine_records.h"
#include "tutorial_flags/tutorial_flags.h"
#include "tutorial_flags/tutorial_persistence.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/feedback/pending_rewards.h"
#include "ui/widgets/price_color.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

constexpr double PrestigeFeedbackDelay = 1;

// The panel cannot work without a prestige model, so a mine that has none is an error here, while
// the feedback controller just does nothing for it.
IPrestigeModel& PrestigeOf(const IPrestigeModelsWrapper& models, int mineId) {
  IPrestigeModel* prestige = models.GetPrestigeModel(mineId);
  if (!prestige) throw ArgumentError("The mine " + std::to_string(mineId) + " has no prestige");
  return *prestige;
}

}  // namespace

void PrestigePanelView::Show(const IPrestigeModel& prestige, const std::string& mineName) {
  const bool isMax = prestige.IsMaxPrestige();
  // After the last prestige there is no next step to compare with, so these parts are hidden;
  // their labels are still filled in below.
  for (const char* part : {"Arrow", "Next", "Terms"}) Child(part).SetActive(!isMax);
  Child<Label>("Message").SetText(isMax ? ScriptLocalization::Get("PrestigeMaxReached", mineName)
                                        : ScriptLocalization::PrestigeRestartText(mineName));

  // The same bonus multiplies both factors, so that they stay comparable: factors 2 and 5 with a
  // bonus of 1.5 give 3 and 7.5.
  const double bonus = prestige.MineBonusFactorWithoutPassives();
  Child<Label>("Current/Factor").SetText(FactorText(prestige.CurrentIncomeFactor() * bonus));
  Child<Label>("Next/Factor").SetText(FactorText(prestige.NextIncomeFactor() * bonus));
  Child<Label>("Next/Caption").SetText(ScriptLocalization::Get("PrestigeLevel", prestige.PrestigeCount() + 1));
  Child<Label>("Reward/Value").SetText(NumberFormatter::MinifySuperCash(prestige.NextSuperCashGainForPrestige()));
}

void PrestigePanelView::SetPrice(double cost, CashType cashType, bool isAffordable) {
  auto& price = Child<Label>("StartPrestige/Price");
  price.SetText(NumberFormatter::MoneyMinifyFormat(cost, cashType));
  price.SetColor(PriceColor(Data(), isAffordable));
  // A button that is not interactable still reports clicks through a stream of its own, which the
  // controller answers with the banner about missing cash.
  PrestigeButton.SetInteractable(isAffordable);
}

PrestigeConfirmationController::PrestigeConfirmationController(PrestigeConfirmationView& view, IPrestigeModel& prestige,
                                                               const std::string& question, IDisposer& disposer) {
  CloseOnBackButton(disposer, view);
  view.ShowMessage(ScriptLocalization::Prestige(), question);
  view.CancelButton.OnClick().Subscribe(disposer, [&view] { view.ClosePanelWithAnimation(); });
  view.ConfirmButton.OnClick().Subscribe(disposer, [&view, &prestige] {
    // The view is told to close first, and the prestige comes last, so nothing here touches the
    // view once the mine has been given up.
    view.OnCloseButtonPressed();
    prestige.Prestige();
  });
}

PrestigePanelController::PrestigePanelController(PrestigePanelView& view, const OpenPrestigePanelEvent& request,
                                                 IPrestigeModelsWrapper& models, IMineIdentifierData& mines,
                                                 ITutorialModel& tutorial, GeneralTutorialPersistence& visits,
                                                 IViewContextFactory<PrestigeConfirmationInstaller>& confirmations,
                                                 IDisposer& disposer) {
  IPrestigeModel& prestige = PrestigeOf(models, request.MineId);
  const CashType cashType = mines.GetCashType(request.MineId);
  const std::string mineName = mines.GetMineName(request.MineId);

  CloseOnBackButton(disposer, view);
  visits.HasVisitedPrestigeAtLeastOnce.Set(true);
  view.Show(prestige, mineName);
  // Either source can change alone, so the merged signal carries no value and the handler reads
  // both current values afresh. The price and its affordability are thus always set together.
  MergeAsUnit(prestige.PrestigeCost(), prestige.PrestigePossible()).Subscribe(disposer, [&view, &prestige, cashType] {
    view.SetPrice(prestige.PrestigeCost().Value(), cashType, prestige.PrestigePossible().Value());
  });
  // The tutorial model does not say which mine it means, so the arrow is limited here to the mines
  // that IsCoalMine accepts.
  const bool isTutorialMine = mines.IsCoalMine(request.MineId);
  tutorial.ShouldShowPrestigeTutorial().Subscribe(
      disposer, [&view, isTutorialMine](bool show) { view.SetTutorialArrowVisible(show && isTutorialMine); });

  // The name is captured by value because the handler runs after this constructor, and its local
  // variables, are gone.
  view.PrestigeButton.OnClick().Subscribe(disposer, [&confirmations, &prestige, mineName] {
    confirmations.Create(prestige, ScriptLocalization::Get("PrestigeConfirm", mineName));
  });
  view.PrestigeButton.OnClickNonInteractableAsObservable().Subscribe(disposer,
                                                                     [cashType] { ShowNotEnoughCashBanner(cashType); });
}

PrestigeFeedbackController::PrestigeFeedbackController(MineSavegame& mine, IPrestigeModelsWrapper& models,
                                                       IGenericFeedbackFactory& feedback, PendingRewards& pending) {
  IPrestigeModel* prestige = models.GetPrestigeModel(mine.MineNumber);
  // The flag marks a prestige that has not been celebrated yet; an ordinary opening of the mine
  // ends here.
  if (!prestige || !mine.AfterPrestigeBeforeMineOpened) return;
  // The prestige is already done, so its gain is the current one, not the next. It is withheld at
  // once, before the delay starts, so that the counter does not give the amount away ahead of the
  // popup.
  const Disposable withheld = pending.Withhold(HudResourceType::SuperCash, prestige->CurrentSuperCashGainForPrestige());
  After(Disposer(), PrestigeFeedbackDelay, [&mine, &feedback, prestige, withheld] {
    // Cleared only when the delay has passed, so that a prestige counts as celebrated no sooner
    // than its feedback is asked for.
    mine.AfterPrestigeBeforeMineOpened = false;
    SoundService::PlayStingMinePrestige();
    feedback.ShowFeedbackForPrestige(mine.MineNumber, *prestige);
    // Released last, after the feedback has been requested.
    withheld.Dispose();
  });
}

PrestigeFeedbackStrategy::PrestigeFeedbackStrategy(PrestigeFeedback request, IMineIdentifierData& mines,
                                                   const RewardFlights& flights, PendingRewards& pending,
                                                   const GenericFeedbackConfig& shared,
                                                   const PrestigeFeedbackConfig& config)
    : FlyingRewardFeedbackStrategy(flights, pending, shared),
      mineId_(request.MineId),
      prestige_(request.Prestige),
      mines_(mines),
      prestigeConfig_(config) {
  constexpr int SuperCashParticles = 20;
  // This is the same amount that the feedback controller withheld; the two have to agree for the
  // counter to end up right.
  AddReward(HudResourceType::SuperCash, prestige_.CurrentSuperCashGainForPrestige(), SuperCashParticles);
}

FeedbackVto PrestigeFeedbackStrategy::GetFeedbackVto() const {
  using Icons = InLineStringSpriteService;
  // Applies the bonus just as the panel does, so that the popup repeats the figures the player saw
  // there.
  const auto income = [this](double factor) { return FactorText(factor * prestige_.MineBonusFactorWithoutPassives()); };
  const std::string superCash = Icons::GetSuperCashIconInlineString() +
                                NumberFormatter::MinifySuperCash(prestige_.CurrentSuperCashGainForPrestige(), false);
  // The count has already gone up, so what the panel called current and next is now previous and
  // current. Placeholder {4}, the factor icon, is used twice, once before each factor; {5} puts
  // the super cash on a line below.
  return {.Header = ScriptLocalization::PrestigeSuccessful(prestige_.PrestigeCount(), mines_.GetMineName(mineId_)),
          .Footer = Format("{0}: {4}{1} {2} {4}{3} \n\n{5}", ScriptLocalization::income(),
                           income(prestige_.PreviousIncomeFactor()), Icons::GetArrowIcon(),
                           income(prestige_.CurrentIncomeFactor()), Icons::GetIncomeFactorIcon(), superCash),
          .ItemSprite = Sprite::Named(prestigeConfig_.PrestigeSprite)};
}

}  // namespace lw
