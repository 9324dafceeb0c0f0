#pragma once

#include <memory>

#include "engine/container/inject.h"
#include "shop/offer_views/interstitial_strategies.h"

namespace lw {

class IIapOfferModelProvider;
class INoAdsPersistence;
class NoAdsOfferPrompt;

// The no-ads offer in the interstitial panel: it opens by itself after so many ended videos (NoAdsOfferPrompt), shows
// the removal in its slot, and its button buys it through the store.
class NoAdsOfferInterstitialSetupStrategy final : public InterstitialSetupStrategy {
 public:
  LW_INJECT(NoAdsOfferInterstitialSetupStrategy(const InterstitialServices& with, IIapOfferModelProvider& offers,
                                                INoAdsPersistence& noAds, IPanelQueueService& queue,
                                                IDisposer& disposer));
  ~NoAdsOfferInterstitialSetupStrategy() override;

  void SetupOpenPanelSubscription(OpenAction open) override;
  void SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;
  void SetupVisuals(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) override;

 private:
  bool ShowsSlots(const IIapOffer&) const override { return true; }

  IIapOfferModelProvider& offers_;
  INoAdsPersistence& noAds_;
  IPanelQueueService& queue_;
  IDisposer& disposer_;
  std::unique_ptr<NoAdsOfferPrompt> prompt_;
};

}  // namespace lw
