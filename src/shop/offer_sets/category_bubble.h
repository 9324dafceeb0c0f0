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

// Drives the bubble of one category that asks for one (HasBubble). It shows only the offers of a running event, once
// the event's content has loaded, and never the offer that the banner bubble shows already. Its dot follows the
// offer's new-offer dot. A tap opens the offer's own panel (OfferTaps), or the shop at the category, dismisses a
// dismissible offer for good, and marks the category's limited or event offers seen.
class ShopCategoryBubbleController final : public AbstractController {
 public:
  LW_INJECT(ShopCategoryBubbleController(ShopCategoryBubble& bubble, IShopCategoryModel& category,
                                         IOfferDataService& offerData, IOfferImagesService& images, IapSavegame& record,
                                         IPurchaseInteractionTrackingService& tracking, const OfferTaps& taps,
                                         IBannerBubbleOfferProvider* banner, IEventShopOffers* events));

 private:
  void SetupBubbleForNewOffer(IIapOffer& offer);
  void OnBubbleClicked();
  bool BubbleShouldBeDismissed() const;
  void DismissNotifications(const IIapOffer& offer);

  ShopCategoryBubble& bubble_;
  IShopCategoryModel& category_;
  IOfferDataService& offerData_;
  IOfferImagesService& images_;
  IapSavegame& record_;
  IPurchaseInteractionTrackingService& tracking_;
  const OfferTaps& taps_;
  IEventShopOffers* events_;
  ICustomLifecycle& timerLifecycle_;
  ICustomLifecycle& notificationLifecycle_;
  IIapOffer* current_ = nullptr;
};

}  // namespace lw
