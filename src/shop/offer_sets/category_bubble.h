#pragma once

#include <cstdint>

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "ui/hud/hud_view.h"

namespace lw {

class IBannerBubbleOfferProvider;
class ICustomLifecycle;
class IPurchaseInteractionTrackingService;
class OfferKinds;
class OfferTaps;
struct IapSavegame;

// The HUD bubble of a shop category (content/views/shop/category_bubble.xml): the best offer's picture, its countdown
// and its new-offer dot.
class ShopCategoryBubble final : public HudBubble {
 public:
  void SetTimerVisible(bool visible) { Child("Timer").SetActive(visible); }
  void SetRemainingTime(std::int64_t seconds);
  // Its place among the category bubbles, which staggers its swell and swing after those of the bubbles before it.
  void SetIndex(int index);
};

// The best offer of a category for its bubble: of the offers that the category holds, and whose settings put them in a
// bubble, those that can be bought now and were not dismissed, the highest priority; null when there is none.
class ShopCategoryBubbleOffer {
 public:
  ShopCategoryBubbleOffer(const IShopCategoryModel& category, IOfferDataService& offerData, const IapSavegame& record,
                          IDisposer& disposer);

  ReadOnlyProperty<IIapOffer*> HighestPriorityBubbleOffer() const { return best_; }

 private:
  IIapOffer* Best() const;

  std::vector<IIapOffer*> offers_;
  IOfferDataService& offerData_;
  const IapSavegame& record_;
  ReactiveProperty<IIapOffer*> best_;
};

// Drives the bubble of one category that asks for one (HasBubble). It shows only the offers of a running event, once
// the event's content has loaded, and never the offer that the banner bubble shows already. Its dot follows the
// offer's new-offer dot. A tap opens the offer's own panel (OfferTaps), or the shop at the category, dismisses a
// dismissible offer for good, and marks the category's limited or event offers seen.
class ShopCategoryBubbleController final : public AbstractController {
 public:
  LW_INJECT(ShopCategoryBubbleController(ShopCategoryBubble& bubble, IShopCategoryModel& category,
                                         IOfferDataService& offerData, IOfferImagesService& images, IapSavegame& record,
                                         IPurchaseInteractionTrackingService& tracking, const OfferTaps& taps,
                                         const OfferKinds& kinds, IBannerBubbleOfferProvider* banner,
                                         IEventShopOffers* events));

 private:
  // An offer of the running event, whose models exist only while the event runs.
  bool IsEventOffer(const IIapOffer& offer) const;
  void SetupBubbleForNewOffer(IIapOffer& offer);
  void OnBubbleClicked();
  bool BubbleShouldBeDismissed() const;
  void DismissNotifications(const IIapOffer& offer);

  ShopCategoryBubble& bubble_;
  IShopCategoryModel& category_;
  ShopCategoryBubbleOffer offer_;
  IOfferDataService& offerData_;
  IOfferImagesService& images_;
  IapSavegame& record_;
  IPurchaseInteractionTrackingService& tracking_;
  const OfferTaps& taps_;
  const OfferKinds& kinds_;
  IEventShopOffers* events_;
  ICustomLifecycle& timerLifecycle_;
  ICustomLifecycle& notificationLifecycle_;
  IIapOffer* current_ = nullptr;
};

}  // namespace lw
