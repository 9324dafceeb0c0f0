/*
 * Offers the stored idle cash for a plain collect, a video or super cash, and shows the result of
 * the last two in a second panel. The first panel follows the stored amount: a positive one
 * redraws it and an empty one closes it, so none of the three ways to collect has to close it by
 * itself. Video and super cash pay through the model first and then publish the paid amount, which
 * the bonus panel merely displays and sends flying. The launcher keeps a single offer panel open
 * at a time.
 */
#include "mine/screens/idle_cash_panel.h"

#include "engine/ui/image.h"
#include "localization/script_localization.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/idle_cash.h"
#include "mine/economy/mine_resources.h"
#include "mine/screens/video_offers.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/feedback/particle_targets.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/formatting/factor_text.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

void AnnounceIdleBonus(double totalCash, std::string message) {
  // A collect that paid nothing opens no bonus panel.
  if (totalCash > 0) GlobalBus().Publish(OpenIdleCashAdBonusPanelCommand{totalCash, std::move(message)});
}

void PayIdleCashForVideo(IdleCashModel& model, RewardedVideoResult result) {
  // The factor is read before the collect, so that the message names the one in force when the
  // video ended. A failed video goes through the same collect; the model gets the result, and only
  // the text differs here.
  const double factor = model.RewardVideoBonusFactor().Value();
  const bool hasFailed = result == RewardedVideoResult::Failed;
  AnnounceIdleBonus(model.CollectWithVideo(result), hasFailed ? ScriptLocalization::IdleCashAdFailedPanelBody(factor)
                                                              : ScriptLocalization::IdleCashAdWatchedPanelBody(factor));
}

}  // namespace

void AbstractIdleCashView::Inject(const ContinentResourceEntity& continent) {
  Child<Image>("Picture").SetSprite(continent.CashHeap);
}

void AbstractIdleCashView::SetAmount(double cash) {
  Child<Label>("Amount").SetText(NumberFormatter::MoneyMinifyFormat(cash));
}

void IdleCashView::SetTimeAway(double seconds) {
  Child<Label>("TimeAway")
      .SetText(ScriptLocalization::Get("IdleCashTimeAway", NumberFormatter::ConvertTimeToString(seconds)));
}

// The threshold grows with the plain amount: with 5000 plain, a boost part of 3 stays hidden
// because it is not above 5, while one of 2500 is shown.
void IdleCashView::SetParts(double plain, double boosts) {
  // Less than this is the rounding of the subtraction.
  Child("Parts").SetActive(boosts > plain / 1000);
  Child<Label>("Plain/Value").SetText(NumberFormatter::MoneyMinifyFormat(plain));
  Child<Label>("Boosts/Value").SetText(NumberFormatter::MoneyMinifyFormat(boosts));
}

void IdleCashView::SetVideoOffer(double factor) {
  Child<Label>("VideoHint").SetText(ScriptLocalization::IdleCashPanelWatchAdFor(factor));
  VideoButton.SetRewardText(ScriptLocalization::CollectCash(FactorText(factor)));
}

void IdleCashView::SetSuperCashOffer(double yield, double price) {
  Child<Label>("CollectTriple/Caption")
      .SetText(ScriptLocalization::CollectCash(NumberFormatter::MoneyMinifyFormat(yield)));
  Child<Label>("CollectTriple/Price").SetText(NumberFormatter::MinifySuperCash(price));
}

IdleCashPanelController::IdleCashPanelController(IdleCashView& view, IdleCashModel& model, IIdleData& data,
                                                 VideoOffers& videos, IPurchaseConfirmPopupService& confirmations,
                                                 RewardFlights& flights, IOfferToasterHost* toasters,
                                                 IDisposer& disposer)
    : view_(view), model_(model), data_(data), flights_(flights) {
  CloseOnBackButton(disposer, view);
  // The host is optional; without one the panel simply has no toaster.
  if (toasters) toasters->Attach(disposer, OfferToasterType::IdleCash, view.PanelParent());
  model.IdleCashStored().Subscribe(disposer,
                                   [this](double cash) { cash > 0 ? Show(cash) : view_.ClosePanelWithAnimation(); });
  // Closing the panel collects as well, so leaving it by the back button does not forfeit the
  // cash. A tap on the button leads to both signals, and the check in Collect() makes the second
  // one do nothing.
  MergeAsUnit(view.CollectButton.OnClick(), view.OnPanelClosedCallback()).Subscribe(disposer, [this] { Collect(); });

  model.RewardVideoBonusFactor().Subscribe(disposer, [&view](double factor) { view.SetVideoOffer(factor); });
  videos.Bind(disposer, view.VideoButton,
              {.Type = RewardedVideoType::IdleDollar,
               .Fallback = FallbackAdContext::CollectIdleCash,
               .OnShowVideo = [] { GlobalBus().Publish<IdleCashVideoButtonClickedEvent>(); },
               .OnReward = [&model](RewardedVideoResult result) { PayIdleCashForVideo(model, result); }});

  view.SuperCashButton.OnClick().Subscribe(disposer, [&confirmations, &model, &data] {
    // The price is read at the tap, the factor for the message only once the purchase is
    // confirmed.
    confirmations.ConfirmTripleIdleCash(data.IdleSuperCashCost(), [&model, &data] {
      AnnounceIdleBonus(model.CollectWithSuperCash(),
                        ScriptLocalization::Get("IdleCashMultiplied", data.IdleSuperCashFactor()));
    });
  });
}

void IdleCashPanelController::Show(double cash) {
  view_.SetAmount(cash);
  // The offer names the whole yield and not the gain: 400 stored with a factor of 3 reads 1200.
  view_.SetSuperCashOffer(cash * data_.IdleSuperCashFactor(), data_.IdleSuperCashCost());
  view_.SetTimeAway(static_cast<double>(model_.OfflineSeconds()));
  view_.SetParts(model_.CalculateIdleCashWithoutBoosts(),
                 model_.CalculatePermIdleBoostValue() + model_.CalculateTempBoostValue());
}

void IdleCashPanelController::Collect() {
  // The amount is taken before the model collects, because the flight below needs it and the
  // stored value no longer holds it by then.
  const double cash = model_.IdleCashStored().Value();
  if (cash <= 0) return;
  model_.Collect();
  flights_.Launch(view_.Heap, {.Amount = cash});
}

IdleCashPanelLauncher::IdleCashPanelLauncher(IViewContextFactory<IdleCashPanelInstaller>& panels) {
  Subscribe<OpenIdleCashPanelCommand>([this, &panels] {
    // While a panel is open the command is ignored. A new context is made only after the last one
    // has been disposed.
    if (panel_.IsDisposed()) panel_ = panels.Create();
  });
}

IdleCashAdBonusPanelController::IdleCashAdBonusPanelController(IdleBonusRewardView& view,
                                                               const OpenIdleCashAdBonusPanelCommand& bonus,
                                                               RewardFlights& flights, IDisposer& disposer) {
  CloseOnBackButton(disposer, view);
  view.SetAmount(bonus.TotalCash);
  view.SetMessage(bonus.Message);
  view.CollectButton.OnClick().Subscribe(disposer, [&view] { view.ClosePanelWithAnimation(); });
  // The cash was paid before this panel opened, so closing it in whatever way loses nothing. A tap
  // also closes the panel, and First() makes the two signals release the flight once.
  flights.Launch(view.Heap,
                 {.Amount = bonus.TotalCash,
                  .ReleaseOn = MergeAsUnit(view.CollectButton.OnClick(), view.OnPanelClosedCallback()).First()});
}

}  // namespace lw
