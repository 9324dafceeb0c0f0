#include "mine/screens/idle_cash_panel.h"

#include "engine/ui/image.h"
#include "framework/events/game_events.h"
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
  if (totalCash > 0) GlobalBus().Publish(OpenIdleCashAdBonusPanelCommand{totalCash, std::move(message)});
}

void PayIdleCashForVideo(IdleCashModel& model, RewardedVideoResult result) {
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
  amount_.SetText(NumberFormatter::MoneyMinifyFormat(cash));
}

void IdleCashView::SetTimeAway(double seconds) {
  timeAway_.SetText(ScriptLocalization::Get("IdleCashTimeAway", NumberFormatter::ConvertTimeToString(seconds)));
}

void IdleCashView::SetParts(double plain, double boosts) {
  // Less than this is the rounding of the subtraction.
  parts_.SetActive(boosts > plain / 1000);
  plain_.SetText(NumberFormatter::MoneyMinifyFormat(plain));
  boosts_.SetText(NumberFormatter::MoneyMinifyFormat(boosts));
}

void IdleCashView::SetVideoOffer(double factor) {
  videoHint_.SetText(ScriptLocalization::IdleCashPanelWatchAdFor(factor));
  VideoButton.SetRewardText(ScriptLocalization::CollectCash(FactorText(factor)));
}

void IdleCashView::SetSuperCashOffer(double yield, double price) {
  superCashCaption_.SetText(ScriptLocalization::CollectCash(NumberFormatter::MoneyMinifyFormat(yield)));
  superCashPrice_.SetText(NumberFormatter::MinifySuperCash(price));
}

IdleCashPanelController::IdleCashPanelController(ViewMaker<IdleCashView> createView, IdleCashModel& model,
                                                 IIdleData& data, VideoOffers& videos,
                                                 IPurchaseConfirmPopupService& confirmations, RewardFlights& flights,
                                                 IOfferToasterHost* toasters, IDisposer& disposer)
    : LazyPanelController(std::move(createView), disposer),
      model_(model),
      data_(data),
      videos_(videos),
      confirmations_(confirmations),
      flights_(flights),
      toasters_(toasters),
      disposer_(disposer) {
  disposer.Add(Disposable::Of(opening_));
  GlobalBus().OnEvent<OpenIdleCashPanelCommand>().Subscribe(disposer, [this] {
    if (!IsVisible()) Open();
  });
  // A new scene has panels of its own: an open one closes with this one, which pays what it offered.
  GlobalBus().OnEvent<ReloadGameSceneEvent>().Subscribe(disposer, [this] {
    if (IsVisible()) ClosePanel();
  });
}

void IdleCashPanelController::InitializeView() {
  IdleCashView& view = Panel();
  view.SetVisible(false);
  model_.IdleCashStored().Subscribe(disposer_, [this](double cash) {
    if (!IsVisible()) return;
    cash > 0 ? Show(cash) : Panel().ClosePanelWithAnimation();
  });
  view.CollectButton.OnClick().Subscribe(disposer_, [this] { Collect(); });

  model_.RewardVideoBonusFactor().Subscribe(disposer_, [&view](double factor) { view.SetVideoOffer(factor); });
  IdleCashModel& model = model_;
  videos_.Bind(disposer_, view.VideoButton,
               {.Type = RewardedVideoType::IdleDollar,
                .Fallback = FallbackAdContext::CollectIdleCash,
                .OnShowVideo = [] { GlobalBus().Publish<IdleCashVideoButtonClickedEvent>(); },
                .OnReward = [&model](RewardedVideoResult result) { PayIdleCashForVideo(model, result); }});

  view.SuperCashButton.OnClick().Subscribe(disposer_, [this] {
    confirmations_.ConfirmTripleIdleCash(data_.IdleSuperCashCost(), [this] {
      AnnounceIdleBonus(model_.CollectWithSuperCash(),
                        ScriptLocalization::Get("IdleCashMultiplied", data_.IdleSuperCashFactor()));
    });
  });
}

void IdleCashPanelController::Open() {
  const double cash = model_.IdleCashStored().Value();
  if (cash <= 0) return;
  IdleCashView& view = Panel();
  Show(cash);
  if (toasters_) toasters_->Attach(opening_, OfferToasterType::IdleCash, view.PanelParent());
  OpenPanel();
}

// Paid before the closing is announced, so that whoever hears of it finds the cash counted.
void IdleCashPanelController::OnPanelClosed() {
  Collect();
  opening_.Clear();
  LazyPanelController::OnPanelClosed();
}

void IdleCashPanelController::Show(double cash) {
  IdleCashView& view = Panel();
  view.SetAmount(cash);
  view.SetSuperCashOffer(cash * data_.IdleSuperCashFactor(), data_.IdleSuperCashCost());
  view.SetTimeAway(static_cast<double>(model_.OfflineSeconds()));
  view.SetParts(model_.CalculateIdleCashWithoutBoosts(),
                model_.CalculatePermIdleBoostValue() + model_.CalculateTempBoostValue());
}

void IdleCashPanelController::Collect() {
  const double cash = model_.IdleCashStored().Value();
  if (cash <= 0) return;
  model_.Collect();
  flights_.Launch(Panel().Heap, {.Amount = cash});
}

IdleCashAdBonusPanelController::IdleCashAdBonusPanelController(IdleBonusRewardView& view,
                                                               const OpenIdleCashAdBonusPanelCommand& bonus,
                                                               RewardFlights& flights, IDisposer& disposer) {
  CloseOnBackButton(disposer, view);
  view.SetAmount(bonus.TotalCash);
  view.SetMessage(bonus.Message);
  view.CollectButton.OnClick().Subscribe(disposer, [&view] { view.ClosePanelWithAnimation(); });
  flights.Launch(view.Heap,
                 {.Amount = bonus.TotalCash,
                  .ReleaseOn = MergeAsUnit(view.CollectButton.OnClick(), view.OnPanelClosedCallback()).First()});
}

}  // namespace lw
