/*
 * Fits the ad removal into the interstitial panel by supplying its automatic opening, its buy
 * button and its texts. The opening is left to a NoAdsOfferPrompt, which this strategy owns and
 * which calls back with the offer's id. Button and visuals are set up per view and offer, with the
 * button's subscriptions bound to the lifecycle passed in.
 */
#include "shop/offer_sets/views/no_ads_interstitial.h"

#include <algorithm>

#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "shop/no_ads/no_ads_offer.h"
#include "shop/offer_views/interstitial_panel.h"
#include "shop/shop_interfaces.h"

namespace lw {

NoAdsOfferInterstitialSetupStrategy::NoAdsOfferInterstitialSetupStrategy(const InterstitialServices& with,
                                                                         IIapOfferModelProvider& offers,
                                                                         INoAdsPersistence& noAds,
                                                                         IPanelQueueService& queue, IDisposer& disposer)
    : InterstitialSetupStrategy(with), offers_(offers), noAds_(noAds), queue_(queue), disposer_(disposer) {}

// Defined here because the header only forward-declares NoAdsOfferPrompt, and unique_ptr needs the
// complete type to delete it.
NoAdsOfferInterstitialSetupStrategy::~NoAdsOfferInterstitialSetupStrategy() = default;

void NoAdsOfferInterstitialSetupStrategy::SetupOpenPanelSubscription(OpenAction open) {
  const auto found = std::ranges::find_if(
      offers_.IapOffers(), [](const IIapOffer* offer) { return offer->IapType() == IapType::NoAdsOffer; });
  // With no such offer in the pool at this moment, no prompt is made and the panel does not open
  // by itself.
  if (found == offers_.IapOffers().end()) return;
  // Kept as a member because the prompt's subscriptions use its own request_ after this method
  // returns.
  prompt_ = std::make_unique<NoAdsOfferPrompt>(
      **found, noAds_, with_.IapService, queue_, with_.Bus, disposer_,
      [open](int offerId) { open(offerId, InterstitialOpeningReason::Automatically); });
}

void NoAdsOfferInterstitialSetupStrategy::SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer,
                                                                       ICustomLifecycle& lifecycle) {
  view.InstantBuyButton.OnClick().Subscribe(lifecycle, [this, &view, &offer] {
    // The store is checked at each click, so a button set up before the store was ready works once
    // it is.
    if (!RefuseWhileStoreNotReady()) Buy(view, offer);
  });
  offer.IsPurchasable().Subscribe(lifecycle, [&view](bool purchasable) { view.SetButtonInteractable(purchasable); });
}

void NoAdsOfferInterstitialSetupStrategy::SetupVisuals(IapProgressOfferView& view, IIapOffer& offer,
                                                       ICustomLifecycle&) {
  ShowLook(view, offer, false);
  view.SetTimerActive(false);
  view.SetPriceText(StorePrice(offer));
  view.SetTitle(offer.LocalizedName());
  // The two colour tags are passed as arguments for the localized text to place.
  view.SetDescriptionText(ScriptLocalization::Get("NoAdsOfferInterstitialDescription", "<color=#fcdb4f>", "</color>"));
  view.SetFooterText("");
  view.SetButtonShineActive(false);
  view.SetMissOutButtonVisible(false);
  view.SetBadgeMultiplierVisible(false);
}

}  // namespace lw
