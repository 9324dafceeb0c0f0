/*
 * Keeps the shop's sections in step with the offer pool. A change in the pool makes a category
 * collect its members again, subscribe to whether each can be bought, and recompute its order,
 * visibility and bubble; a change in whether a member can be bought only recomputes. The pool of
 * categories builds one model per configured category, sorted once at construction, and answers
 * lookups from that order.
 */
#include "shop/shop_categories.h"

#include <algorithm>
#include <cstdlib>

#include "framework/lifetime/disposer.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_kinds.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_category_config.h"

namespace lw {

void ShopCategoryHides::Add(lw::ShopCategoryType type, Callback<bool()> hidden) {
  hides_.emplace_back(type, std::move(hidden));
}

bool ShopCategoryHides::Hides(lw::ShopCategoryType type) const {
  // The callbacks are asked at each call, so the answer follows the player's progress. One that
  // says hidden is enough, and a type without callbacks is not hidden.
  return std::ranges::any_of(hides_, [type](const auto& hide) { return hide.first == type && hide.second(); });
}

ShopCategoryModel::ShopCategoryModel(ShopConfig::CategoryConfig config, const IIapOfferModelProvider& offers,
                                     const IIapOfferModelPoolUpdater& changes, const IOfferDataService& offerData,
                                     const OfferKinds& kinds, const ShopCategoryHides& hides,
                                     const std::vector<int>& dismissed, IDisposer& disposer)
    : config_(std::move(config)),
      pool_(offers),
      offerData_(offerData),
      kinds_(kinds),
      hides_(hides),
      dismissed_(dismissed),
      purchasable_(CustomLifecycle::Create(disposer)) {
  // The order matters: Follow fills the list that Recalculate reads.
  Follow(Members());
  Recalculate();
  changes.OnPoolChanged().Subscribe(disposer, [this](const IIapOffer* changed) { OnPoolChanged(*changed); });
}

std::vector<IIapOffer*> ShopCategoryModel::Members() const {
  std::vector<IIapOffer*> held;
  std::ranges::copy_if(pool_.IapOffers(), std::back_inserter(held),
                       [this](const IIapOffer* each) { return Holds(*each); });
  return held;
}

// Only an offer that joins, leaves or changes in the category changes what it shows; a changed one (a message's offer
// with new content) is shown anew.
void ShopCategoryModel::OnPoolChanged(const IIapOffer& changed) {
  // Two tests are needed: an offer that has just joined is held but not yet in the list, and one
  // that has just left is in the list but no longer held.
  if (!Holds(changed) && std::ranges::find(offers_.Value(), &changed) == offers_.Value().end()) return;
  Follow(Members());
  Recalculate();
}

void ShopCategoryModel::Follow(std::vector<IIapOffer*> offers) {
  // Drops the subscriptions to the previous list, so that offers that stay are not watched twice
  // and those that left no longer trigger a recalculation.
  purchasable_.Reset();
  for (IIapOffer* offer : offers) {
    // The current value is skipped because the callers recalculate once after Follow; otherwise
    // each subscription would do so over the old list.
    offer->IsPurchasable().SkipLatestValueOnSubscribe().Subscribe(purchasable_, [this] { Recalculate(); });
  }
  // Notifies even when the list is equal, as the same offer may have new content.
  offers_.SetValueAndForceNotify(std::move(offers));
}

// Each offer's data is looked up once per recalculation, not at each comparison of the sort.
void ShopCategoryModel::Recalculate() {
  struct Entry {
    IIapOffer* Offer;
    OfferData Data;
    // True while the offer can be bought now, not once it has been bought.
    bool Sold;
  };
  std::vector<Entry> entries;
  entries.reserve(offers_.Value().size());
  for (IIapOffer* offer : offers_.Value()) {
    entries.push_back({offer, offerData_.GetOfferData(offer->Id()), offer->IsPurchasable().Value()});
  }
  // A bought offer counts only if its data keeps it in the shop.
  anyOfferVisible_.Set(std::ranges::any_of(entries, [](const Entry& entry) {
    return entry.Sold || (entry.Offer->IsAlreadyBought().Value() && entry.Data.ShouldStayInShopWhenPurchased);
  }));
  placeholderVisible_.Set(!anyOfferVisible_.Value());

  // Offers that can be bought come first, then higher priorities; ties keep the pool's order. With
  // priorities 2 and 5 on sale and 9 not, the result is 5, 2, 9.
  std::ranges::stable_sort(entries, [](const Entry& left, const Entry& right) {
    if (left.Sold != right.Sold) return left.Sold;
    return left.Data.Priority > right.Data.Priority;
  });
  std::vector<IIapOffer*> ordered;
  ordered.reserve(entries.size());
  for (const Entry& entry : entries) ordered.push_back(entry.Offer);
  // A new list at each recalculation, as whether its offers can be bought may change without their order.
  ordered_.SetValueAndForceNotify(ordered);

  // The entries are sorted by now, so the first match is the one with the highest priority.
  const auto bubble = std::ranges::find_if(entries, [this](const Entry& entry) {
    return entry.Data.HudPresenceType == OfferHudPresenceType::Bubble && entry.Sold && !IsDismissed(*entry.Offer);
  });
  bubbleOffer_.Set(bubble == entries.end() ? nullptr : bubble->Offer);
}

// By the exact id that the bubble stored.
bool ShopCategoryModel::IsDismissed(const IIapOffer& offer) const {
  return std::ranges::find(dismissed_, offer.Id()) != dismissed_.end();
}

bool ShopCategoryModel::IsEventOffer(const IIapOffer* offer) const {
  return offer && kinds_.Of(offer->IapType()).EventsOffer;
}

bool ShopCategoryModel::IsBubbleVisibleOutsideEventMine(const IIapOffer* offer) const {
  return offer && !IsEventOffer(offer) && !IsDismissed(*offer);
}

bool ShopCategoryModel::ForceHideCategory() const {
  return config_.Hidden || hides_.Hides(CategoryType());
}

bool ShopCategoryModel::Holds(const IIapOffer& offer) const {
  // Outside the events' category the settings alone decide, by both type and id.
  if (CategoryType() != ShopCategoryType::Events) {
    return offerData_.IsOfferInCategory(offer.Id(), CategoryType(), CategoryId());
  }
  // The event's own offers whatever their settings say, and none of another event.
  if (const auto* ofEvent = dynamic_cast<const IRunningEventOffer*>(&offer)) return ofEvent->OfRunningEvent();
  // An offer without the running event's interface enters only as a remote offer that its settings
  // put in this events' category.
  return offer.IapType() == IapType::RemoteOffer &&
         offerData_.IsOfferInCategory(offer.Id(), ShopCategoryType::Events, CategoryId());
}

void ShopCategoryModel::DismissAllNotifications(lw::IapType type) {
  for (IIapOffer* offer : offers_.Value()) {
    // Offers of the type that show no notification are left untouched.
    if (offer->IapType() == type && offer->ShowNotification().Value()) offer->SetOfferVisualized();
  }
}

ShopCategoryModelPool::ShopCategoryModelPool(const ShopCategoryConfig& config, const IIapOfferModelProvider& offers,
                                             const IIapOfferModelPoolUpdater& changes,
                                             const IOfferDataService& offerData, const OfferKinds& kinds,
                                             const ShopCategoryHides& hides, const IapSavegame& record,
                                             IDisposer& disposer) {
  std::vector<ShopConfig::CategoryConfig> categories = config.CategoryConfigs();
  std::ranges::stable_sort(categories, std::ranges::greater{}, &ShopConfig::CategoryConfig::Priority);
  for (ShopConfig::CategoryConfig& category : categories) {
    // The model keeps a reference to the dismissed ids, so it sees later dismissals, and the
    // record must outlive it.
    owned_.push_back(std::make_unique<ShopCategoryModel>(std::move(category), offers, changes, offerData, kinds, hides,
                                                         record.DismissedOfferIds, disposer));
    models_.push_back(owned_.back().get());
    // The same pointers under the interface type; they stay valid while owned_ grows, as each
    // model has its own allocation.
    shown_.push_back(owned_.back().get());
  }
}

IShopCategoryModel* ShopCategoryModelPool::GetCategoryModel(lw::ShopCategoryType type) const {
  // Where several categories share a type, the first in display order is returned.
  const auto found = std::ranges::find(shown_, type, &IShopCategoryModel::CategoryType);
  return found == shown_.end() ? nullptr : *found;
}

IShopCategoryModel* ShopCategoryModelPool::GetCategoryModel(int offerId) const {
  const auto found = std::ranges::find_if(shown_, [offerId](const IShopCategoryModel* category) {
    return std::ranges::any_of(category->IapOfferModels().Value(), [offerId](const IIapOffer* offer) {
      // Signs are ignored, so 12 and -12 find the same category.
      return std::abs(offer->Id()) == std::abs(offerId);
    });
  });
  return found == shown_.end() ? nullptr : *found;
}

}  // namespace lw
