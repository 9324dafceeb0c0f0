/*
 * Mirrors purchasable widget offers into the carousel's shared payload collection. A pool change
 * rebuilds everything: old subscriptions and entries go, the offers are filtered again, and each
 * one's purchasable state is subscribed to. Those states then drive UpdatePayloadCollection, which
 * adds or removes single entries. widgets_ remembers which payload belongs to which offer id, so
 * that exactly that payload can be taken out later.
 */
#include "shop/offer_sets/offer_widgets.h"

#include <algorithm>
#include <cstdlib>

#include "framework/lifetime/disposer.h"
#include "shop/offer_sets/offer_taps.h"

namespace lw {

OfferWidgetPool::OfferWidgetPool(WidgetPool& pool, IIapOfferModelProvider& offers, IIapOfferModelPoolUpdater& updater,
                                 IOfferDataService& offerData, IOfferImagesService& images,
                                 const IapOfferConfig& config, const OfferTaps& taps, IDisposer& disposer)
    : pool_(pool),
      allOffers_(offers),
      offerData_(offerData),
      images_(images),
      config_(config),
      taps_(taps),
      offerLifecycle_(CustomLifecycle::Create(disposer)) {
  UpdateOfferSubscriptions();
  updater.OnPoolChanged().Subscribe(disposer, [this] { UpdateOfferSubscriptions(); });
}

void OfferWidgetPool::UpdateOfferSubscriptions() {
  offerLifecycle_.Reset();
  // These payloads must leave the shared collection before widgets_ is cleared, since the map
  // holds the handles needed to remove them.
  for (const auto& [id, widget] : widgets_) pool_.AvailableWidgetPayloads.Remove(widget);
  widgets_.clear();
  offers_.clear();
  for (IIapOffer* offer : allOffers_.IapOffers()) {
    if (offerData_.GetOfferData(offer->Id()).HudPresenceType == OfferHudPresenceType::Widget) offers_.push_back(offer);
  }
  // A separate loop, because a subscription delivers the current state at once and
  // IsPurchasableOffer searches offers_, which has to be complete by then.
  for (IIapOffer* offer : offers_) {
    offer->IsPurchasable().Subscribe(offerLifecycle_,
                                     [this, offer](bool purchasable) { UpdatePayloadCollection(purchasable, *offer); });
  }
}

void OfferWidgetPool::UpdatePayloadCollection(bool isPurchasable, IIapOffer& offer) {
  const auto found = widgets_.find(offer.Id());
  if (found != widgets_.end()) {
    // The offer already has its entry; a second would duplicate it in the carousel.
    if (isPurchasable) return;
    pool_.AvailableWidgetPayloads.Remove(found->second);
    // Erased before the set is searched for a successor, so the map no longer lists the offer that
    // went.
    widgets_.erase(found);
    if (config_.IsOfferSet(offer.Id())) CheckIfNeedsToAddOtherOffer(offer.Id());
    return;
  }
  // Asks again rather than trusting the flag, as a purchasable set member may still have to wait
  // behind an earlier one.
  if (!IsPurchasableOffer(offer)) return;
  Widget widget = CreateWidget(offer);
  widgets_.emplace(offer.Id(), widget);
  pool_.AvailableWidgetPayloads.Add(std::move(widget));
}

// Of a set, only its first member that can be bought now.
bool OfferWidgetPool::IsPurchasableOffer(const IIapOffer& offer) const {
  if (!offer.IsPurchasable().Value()) return false;
  const OffersSetData* set = config_.GetOfferSetConfigForOfferId(offer.Id());
  if (!set) return true;
  // First means first in offers_, thus in pool order, not in the order of SetOffers.
  const auto first = std::ranges::find_if(offers_, [set](const IIapOffer* each) {
    return ContainsOfferId(set->SetOffers, each->Id()) && each->IsPurchasable().Value();
  });
  return first != offers_.end() && (*first)->Id() == offer.Id();
}

// The shown member of a set has gone: the next one that can be bought takes its place.
void OfferWidgetPool::CheckIfNeedsToAddOtherOffer(int offerId) {
  const OffersSetData* set = config_.GetOfferSetConfigForOfferId(offerId);
  // Every purchasable member is proposed, and IsPurchasableOffer decides. If 11 is sold and 12 and
  // 13 remain, in that pool order, 12 gets an entry and 13 is turned down.
  for (int member : set->SetOffers) {
    const auto found = std::ranges::find_if(
        offers_, [member](const IIapOffer* each) { return std::abs(each->Id()) == std::abs(member); });
    if (found != offers_.end() && (*found)->IsPurchasable().Value()) UpdatePayloadCollection(true, **found);
  }
}

Widget OfferWidgetPool::CreateWidget(IIapOffer& offer) const {
  const OfferData data = offerData_.GetOfferData(offer.Id());
  auto widget = std::make_shared<WidgetPayload>();
  widget->Picture = Sprite::Named(images_.GetWidgetSprite(offer.Id()));
  widget->DisplayDuration = data.TimeToDisplay;
  widget->Priority = data.Priority;
  // For an offer without a time limit, RemainingSeconds keeps the payload's default.
  if (auto* limited = dynamic_cast<ITimeLimitedOffer*>(&offer)) widget->RemainingSeconds = limited->RemainingSeconds();
  widget->ShowNotification = offer.ShowNotification();
  // The action holds this pool and the offer by address, so both must outlive any use of the
  // payload's click.
  widget->OnClickAction = [this, &offer] { OnWidgetClicked(offer); };
  return widget;
}

void OfferWidgetPool::OnWidgetClicked(IIapOffer& offer) const {
  taps_.Open(offer, OpenShopCommand{});
  DismissNotification(offer);
}

// The tap itself clears the dot only of an offer that ends.
void OfferWidgetPool::DismissNotification(IIapOffer& offer) {
  if (dynamic_cast<ITimeLimitedOffer*>(&offer)) offer.SetOfferVisualized();
}

}  // namespace lw
