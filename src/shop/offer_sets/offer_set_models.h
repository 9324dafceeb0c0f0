#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

class IDisposer;

// The offers of the shop's category "OfferSet", in the pool's order; and again in display order: purchasable first,
// then by priority, higher first.
class OfferSetCategory {
 public:
  LW_INJECT(OfferSetCategory(IIapOfferModelProvider& offers, IIapOfferModelPoolUpdater& pool,
                             IOfferDataService& offerData, IDisposer& disposer));

  // The list now, and again whenever the pool gains or loses an offer of the set.
  ReadOnlyProperty<std::vector<IIapOffer*>> IapOfferModels() const { return offers_; }
  std::vector<IIapOffer*> OrderedOfferModels() const;

 private:
  std::vector<IIapOffer*> Collect() const;

  IIapOfferModelProvider& pool_;
  IOfferDataService& offerData_;
  ReactiveProperty<std::vector<IIapOffer*>> offers_;
};

// Records the interstitial funnel of the set panel: from an opening by the game itself to the player's close.
class IIapOfferSetPanelModel {
 public:
  virtual ~IIapOfferSetPanelModel() = default;

  virtual void OnPanelOpen(int offerId, InterstitialOpeningReason reason) = 0;
  virtual void OnPanelClose() = 0;
};

class IapOfferSetPanelModel final : public Implements<IIapOfferSetPanelModel> {
 public:
  LW_INJECT(IapOfferSetPanelModel(IInterstitialOfferInteractionModel& interactions)) : interactions_(interactions) {}

  void OnPanelOpen(int offerId, InterstitialOpeningReason reason) override;
  void OnPanelClose() override;

 private:
  IInterstitialOfferInteractionModel& interactions_;
};

}  // namespace lw
