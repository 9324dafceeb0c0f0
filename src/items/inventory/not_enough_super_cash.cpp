/*
 * Offers a super cash package to a player who cannot pay a price. The context controller decides
 * for each request between the panel and a banner. For the panel, the model keeps the missing
 * amount up to date and picks a package, while the controller shows both, starts the purchase and
 * answers the request through its resolver.
 */
#include "items/inventory/not_enough_super_cash.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/container/container.h"
#include "engine/ui/image.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "shop/shop_interfaces.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/text_helpers.h"

namespace lw {

NotEnoughSuperCashModel::NotEnoughSuperCashModel(const OpenNotEnoughSuperCashPanelEvent& request,
                                                 IIapOfferModelProvider& offers, IItemShopData& items,
                                                 IPremiumCurrencyProvider& superCash, IDisposer& disposer)
    : items_(items) {
  for (IIapOffer* offer : offers.IapOffers()) {
    // An offer without packages is left out because SuperCashAmount reads the first package
    // without a check.
    if (offer->IapType() == IapType::SuperCashPackage && !offer->Packages().empty()) packages_.push_back(offer);
  }
  // Ascending order is what BestSuitablePackage relies on. Offers with equal amounts keep the
  // provider's order.
  std::ranges::stable_sort(packages_, std::less{}, [this](const IIapOffer* offer) { return SuperCashAmount(*offer); });
  const double required = request.RequiredSuperCash;
  // The result may be zero or negative once the balance covers the price: 500 required with a
  // balance of 620 gives -120.
  superCash.SuperCash().Subscribe(disposer, [this, required](double balance) { missing_.Set(required - balance); });
}

double NotEnoughSuperCashModel::SuperCashAmount(const IIapOffer& offer) const {
  return items_.SuperCashAmount(offer.Packages().front().ItemId);
}

IIapOffer* NotEnoughSuperCashModel::BestSuitablePackage() const {
  IIapOffer* best = nullptr;
  for (IIapOffer* offer : packages_) {
    if (!offer->Enabled().Value()) continue;
    // Remembers the largest enabled package so far, in case none is enough. With packages of 100,
    // 500 and 1200 and 300 missing, the loop stops at 500; with 2000 missing it runs out and
    // returns 1200.
    best = offer;
    if (SuperCashAmount(*offer) >= missing_.Value()) break;
  }
  return best;
}

void NotEnoughCashView::ShowPackage(const std::string& sprite, double superCash, const std::string& price) {
  Child<Image>("PackageSprite").SetSprite(sprite);
  Child<Label>("PackageAmount").SetText(NumberFormatter::MinifySuperCash(superCash, false));
  Child<Label>("Price").SetText(price);
}

NotEnoughSuperCashController::NotEnoughSuperCashController(NotEnoughCashView& view, NotEnoughSuperCashModel& model,
                                                           const OpenNotEnoughSuperCashPanelEvent& request,
                                                           IIapService& store, IConsumableSpriteService& sprites,
                                                           IPopupOfferInteractionModel& funnel, IDisposer& disposer)
    : resolver_(request.Resolver) {
  CloseOnBackButton(disposer, view);
  model.MissingSuperCash().Subscribe(disposer, [this, &view, &model, &store, &sprites](double missing) {
    view.BodyText.SetText(ScriptLocalization::Get(
        "GetMoreSuperCashBody", RichTextStringHelper::NonBreaking(NumberFormatter::MinifySuperCash(missing, true))));
    IIapOffer* best = model.BestSuitablePackage();
    // The text above follows every change of the balance, but the package is redrawn only when
    // another one becomes the best.
    if (!best || best == shown_) return;
    shown_ = best;
    view.ShowPackage(sprites.GetConsumableSprite(best->Packages().front().ItemId), model.SuperCashAmount(*best),
                     store.GetIapMetaData(best->StoreId()).LocalizedPriceString);
  });
  // The package that the subscription above has put on show by now, or null if there was none; it
  // has to be read after that subscription.
  IIapOffer* const watched = shown_;
  view.BuyButton.OnClick().Subscribe(disposer, [&model, &store] {
    // The package is chosen again at the tap; if none is for sale by then, nothing is bought.
    if (IIapOffer* best = model.BestSuitablePackage()) store.PurchaseProduct(*best);
  });
  // This runs after a successful close too, where its false has no effect because the resolver has
  // already been used up.
  view.OnPanelClosedCallback().Subscribe(disposer, [this, &funnel] {
    funnel.ReportInteractionExitPoint();
    Settle(false);
  });

  funnel.ReportNotEnoughSuperCashOpen();
  // The context shows the panel as it starts; watched from the next frame, what is already so closes it after it has
  // opened, and still answers.
  After(disposer, 0, [this, &view, &model, &disposer, watched] {
    model.MissingSuperCash().Subscribe(disposer, [this, &view](double missing) {
      if (missing > 0) return;
      // The answer must come before the close, whose callback would otherwise settle the request
      // with false.
      Settle(true);
      view.ClosePanelWithAnimation();
    });
    if (!watched) return;
    watched->Enabled().Subscribe(disposer, [&view](bool enabled) {
      if (!enabled) view.ClosePanelWithAnimation();
    });
  });
}

void NotEnoughSuperCashController::Settle(bool enough) {
  if (!resolver_) return;
  // The member is emptied before Resolve runs, so a second Settle, even one caused by the
  // resolution itself, finds nothing to answer.
  const PromiseFacade<bool> resolver = *std::exchange(resolver_, std::nullopt);
  resolver.Resolve(enough);
}

// The controller takes the model by reference, so the model is bound before the controller is
// created.
void NotEnoughSuperCashInstaller::Install(Container& context) {
  context.BindSingle<NotEnoughSuperCashModel>();
  context.Create<NotEnoughSuperCashController>();
}

NotEnoughSuperCashContextController::NotEnoughSuperCashContextController(
    IIapService& store, IIapOfferModelProvider& offers, IViewContextFactory<NotEnoughSuperCashInstaller>& panels) {
  Subscribe<OpenNotEnoughSuperCashPanelEvent>(
      [&store, &offers, &panels](const OpenNotEnoughSuperCashPanelEvent& event) {
        const bool anyForSale = std::ranges::any_of(offers.IapOffers(), [](const IIapOffer* offer) {
          return offer->IapType() == IapType::SuperCashPackage && offer->Enabled().Value();
        });
        if (store.Initialized().Value() && anyForSale) {
          panels.Create(event);
          return;
        }
        GlobalBus().Publish(OpenTextBannerEvent{ScriptLocalization::NotEnoughSuperCash()});
        if (store.Initialized().Value() && event.Resolver) event.Resolver->Resolve(false);
      });
}

}  // namespace lw
