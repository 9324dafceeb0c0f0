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
  if (!Holds(changed) && std::ranges::find(offers_.Value(), &changed) == offers_.Value().end()) return;
  Follow(Members());
  Recalculate();
}

void ShopCategoryModel::Follow(std::vector<IIapOffer*> offers) {
  purchasable_.Reset();
  for (IIapOffer* offer : offers) {
    offer->IsPurchasable().SkipLatestValueOnSubscribe().Subscribe(purchasable_, [this] { Recalculate(); });
  }
  offers_.SetValueAndForceNotify(std::move(offers));
}

void ShopCategoryModel::Recalculate() {
  const std::vector<IIapOffer*>& offers = offers_.Value();
  anyOfferVisible_.Set(std::ranges::any_of(offers, [this](const IIapOffer* offer) {
    return offer->IsPurchasable().Value() ||
           (offer->IsAlreadyBought().Value() && offerData_.GetOfferData(offer->Id()).ShouldStayInShopWhenPurchased);
  }));
  placeholderVisible_.Set(!anyOfferVisible_.Value());

  std::vector<IIapOffer*> ordered = offers;
  std::ranges::stable_sort(ordered, [this](const IIapOffer* left, const IIapOffer* right) {
    const bool leftSold = left->IsPurchasable().Value(), rightSold = right->IsPurchasable().Value();
    if (leftSold != rightSold) return leftSold;
    return offerData_.GetOfferData(left->Id()).Priority > offerData_.GetOfferData(right->Id()).Priority;
  });
  // A new list at each recalculation, as whether its offers can be bought may change without their order.
  ordered_.SetValueAndForceNotify(ordered);

  const auto bubble = std::ranges::find_if(ordered, [this](const IIapOffer* offer) {
    return offerData_.GetOfferData(offer->Id()).HudPresenceType == OfferHudPresenceType::Bubble &&
           !IsDismissed(*offer) && offer->IsPurchasable().Value();
  });
  bubbleOffer_.Set(bubble == ordered.end() ? nullptr : *bubble);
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
  if (CategoryType() != ShopCategoryType::Events) {
    return offerData_.IsOfferInCategory(offer.Id(), CategoryType(), CategoryId());
  }
  // The event's own offers whatever their settings say, and none of another event.
  if (const auto* ofEvent = dynamic_cast<const IRunningEventOffer*>(&offer)) return ofEvent->OfRunningEvent();
  return offer.IapType() == IapType::RemoteOffer &&
         offerData_.IsOfferInCategory(offer.Id(), ShopCategoryType::Events, CategoryId());
}

void ShopCategoryModel::DismissAllNotifications(lw::IapType type) {
  for (IIapOffer* offer : offers_.Value()) {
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
    owned_.push_back(std::make_unique<ShopCategoryModel>(std::move(category), offers, changes, offerData, kinds, hides,
                                                         record.DismissedOfferIds, disposer));
    models_.push_back(owned_.back().get());
    shown_.push_back(owned_.back().get());
  }
}

IShopCategoryModel* ShopCategoryModelPool::GetCategoryModel(lw::ShopCategoryType type) const {
  const auto found = std::ranges::find(shown_, type, &IShopCategoryModel::CategoryType);
  return found == shown_.end() ? nullptr : *found;
}

IShopCategoryModel* ShopCategoryModelPool::GetCategoryModel(int offerId) const {
  const auto found = std::ranges::find_if(shown_, [offerId](const IShopCategoryModel* category) {
    return std::ranges::any_of(category->IapOfferModels().Value(), [offerId](const IIapOffer* offer) {
      return std::abs(offer->Id()) == std::abs(offerId);
    });
  });
  return found == shown_.end() ? nullptr : *found;
}

}  // namespace lw
