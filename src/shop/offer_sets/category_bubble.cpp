/*
 * Keeps one category's bubble in step with the best offer that the banner is not already showing.
 * A change of either offer hides the bubble, rebinds picture, countdown and dot to the new one,
 * and shows it again only for an event offer. The countdown and the dot each have a lifecycle of
 * their own, reset on every rebind. A tap uses current_, the offer bound last, to open its panel
 * and then settle dismissal and dots.
 */
#include "shop/offer_sets/category_bubble.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "engine/ui/label.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_sets/offer_taps.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_events.h"
#include "ui/widgets/looping_effects.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

void ShopCategoryBubble::SetIndex(int index) {
  StaggerLoopingEffects(GetNode(), index);
}

void ShopCategoryBubble::SetRemainingTime(std::int64_t seconds) {
  Child<Label>("Timer/Text").SetText(NumberFormatter::ConvertTimeToShortString(static_cast<double>(seconds)));
}

ShopCategoryBubbleController::ShopCategoryBubbleController(ShopCategoryBubble& bubble, IShopCategoryModel& category,
                                                           IOfferDataService& offerData, IOfferImagesService& images,
                                                           IapSavegame& record,
                                                           IPurchaseInteractionTrackingService& tracking,
                                                           const OfferTaps& taps, IBannerBubbleOfferProvider* banner,
                                                           IEventShopOffers* events)
    : bubble_(bubble),
      category_(category),
      offerData_(offerData),
      images_(images),
      record_(record),
      tracking_(tracking),
      taps_(taps),
      events_(events),
      timerLifecycle_(CustomLifecycle::Create(Disposer())),
      notificationLifecycle_(CustomLifecycle::Create(Disposer())) {
  bubble.SetVisible(false);
  bubble.Button().OnClick().Subscribe(Disposer(), [this] { OnBubbleClicked(); });
  // Without a banner the constant null never equals a real offer, so the category's best offer
  // always passes.
  const ReadOnlyProperty<IIapOffer*> bannerOffer =
      banner ? banner->CurrentOffer() : ReadOnlyProperty<IIapOffer*>::Constant(nullptr);
  CombineLatest(bannerOffer, category.HighestPriorityBubbleOffer(), [](IIapOffer* shown, IIapOffer* best) {
    // If the banner shows offer A and A is also the best, the result is null and the bubble stays
    // hidden; no second-best offer takes its place.
    return shown == best ? nullptr : best;
  }).Subscribe(Disposer(), [this](IIapOffer* best) {
    // Hidden first, so that a null or non-event offer leaves no earlier bubble on screen.
    bubble_.SetVisible(false);
    if (!best) return;
    SetupBubbleForNewOffer(*best);
    // The event's content is there once its offers exist.
    if (category_.IsEventOffer(best)) bubble_.SetVisible(true);
  });
}

void ShopCategoryBubbleController::SetupBubbleForNewOffer(IIapOffer& offer) {
  current_ = &offer;
  const std::string sprite = images_.GetBubbleSprite(offer.Id());
  // An empty sprite name leaves the button's present image in place.
  if (!sprite.empty()) bubble_.SetButtonImage(Sprite::Named(sprite));
  // Ends the previous offer's countdown, which would otherwise go on writing its seconds into this
  // bubble.
  timerLifecycle_.Reset();
  auto* limited = dynamic_cast<ITimeLimitedOffer*>(&offer);
  const OfferData data = offerData_.GetOfferData(offer.Id());
  // The timer starts hidden, since an offer without a limit, or with HideTimer set, gets no
  // subscription that could hide it. With one, it shows while seconds remain and disappears at 0.
  bubble_.SetTimerVisible(false);
  if (limited && !data.HideTimer) {
    limited->RemainingSeconds().Subscribe(timerLifecycle_, [this](std::int64_t seconds) {
      bubble_.SetRemainingTime(seconds);
      bubble_.SetTimerVisible(seconds > 0);
    });
  }
  notificationLifecycle_.Reset();
  offer.ShowNotification().Subscribe(notificationLifecycle_, [this](bool shown) { bubble_.SetNotification(shown); });
}

void ShopCategoryBubbleController::OnBubbleClicked() {
  if (!current_) return;
  IIapOffer& offer = *current_;
  tracking_.StartRecording(InteractionAccessPoint::Bubble,
                           tracking_.DataGenerator().OfferInteractionData(offer.IapId()));
  taps_.Open(offer, OpenShopCommand{category_.CategoryType(), category_.CategoryId()});
  if (BubbleShouldBeDismissed()) {
    record_.DismissedOfferIds.push_back(offer.Id());
    bubble_.SetVisible(false);
  }
  DismissNotifications(offer);
}

// Seen once, the dot of a limited offer or of the event's offers stays gone.
void ShopCategoryBubbleController::DismissNotifications(const IIapOffer& offer) {
  const IapType type = offer.IapType();
  const bool ofTheEvent = category_.IsEventOffer(&offer);
  // Either condition is enough, and the dismissal goes by offer type, not by this single offer.
  // events_ may be null, hence the check before the event's offers are marked seen.
  if (type == IapType::LimitedOffer || ofTheEvent) category_.DismissAllNotifications(type);
  if (ofTheEvent && events_) events_->SetOffersSeen();
}

// An id already on the dismissed list gives false, so a tap does not add it twice; the comparison
// ignores the sign.
bool ShopCategoryBubbleController::BubbleShouldBeDismissed() const {
  if (category_.IsEventOffer(current_)) return false;
  if (ContainsOfferId(record_.DismissedOfferIds, current_->Id())) return false;
  return offerData_.GetOfferData(current_->Id()).IsDismissible;
}

}  // namespace lw
