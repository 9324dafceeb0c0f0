#include "shop/shop_categories.h"

#include <algorithm>
#include <cstdlib>

#include "shop/offers/offers_interfaces.h"

namespace lw {

void ShopCategoryHides::Add(lw::ShopCategoryType type, Callback<bool()> hidden) {
  hides_.emplace_back(type, std::move(hidden));
}

bool ShopCategoryHides::Hides(lw::ShopCategoryType type) const {
  return std::ranges::any_of(hides_, [type](const auto& hide) { return hide.first == type && hide.second(); });
}

ShopCategoryModel::ShopCategoryModel(ShopConfig::CategoryConfig config, const IIapOfferModelProvider& offers,
                                     const IOfferDataService& offerData, const ShopCategoryHides& hides)
    : config_(std::move(config)), offers_(offers), offerData_(offerData), hides_(hides) {}

std::vector<IIapOffer*> ShopCategoryModel::IapOfferModels() const {
  std::vector<IIapOffer*> held;
  for (IIapOffer* offer : offers_.IapOffers()) {
    if (Holds(*offer)) held.push_back(offer);
  }
  return held;
}

std::vector<IIapOffer*> ShopCategoryModel::OrderedOfferModels() const {
  std::vector<IIapOffer*> ordered = IapOfferModels();
  std::ranges::stable_sort(ordered, [this](const IIapOffer* left, const IIapOffer* right) {
    const bool leftSold = left->IsPurchasable().Value(), rightSold = right->IsPurchasable().Value();
    if (leftSold != rightSold) return leftSold;
    return offerData_.GetOfferData(left->Id()).Priority > offerData_.GetOfferData(right->Id()).Priority;
  });
  return ordered;
}

bool ShopCategoryModel::AnyOfferVisible() const {
  return std::ranges::any_of(IapOfferModels(), [this](const IIapOffer* offer) {
    return offer->IsPurchasable().Value() ||
           (offer->IsAlreadyBought().Value() && offerData_.GetOfferData(offer->Id()).ShouldStayInShopWhenPurchased);
  });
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
  for (IIapOffer* offer : IapOfferModels()) {
    if (offer->IapType() == type && offer->ShowNotification().Value()) offer->SetOfferVisualized();
  }
}

ShopCategoryModelPool::ShopCategoryModelPool(const ShopConfig& config, const IIapOfferModelProvider& offers,
                                             const IOfferDataService& offerData, const ShopCategoryHides& hides) {
  std::vector<ShopConfig::CategoryConfig> categories = config.Categories;
  std::ranges::stable_sort(categories, std::ranges::greater{}, &ShopConfig::CategoryConfig::Priority);
  for (ShopConfig::CategoryConfig& category : categories) {
    owned_.push_back(std::make_unique<ShopCategoryModel>(std::move(category), offers, offerData, hides));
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
    return std::ranges::any_of(category->IapOfferModels(), [offerId](const IIapOffer* offer) {
      return std::abs(offer->Id()) == std::abs(offerId);
    });
  });
  return found == shown_.end() ? nullptr : *found;
}

}  // namespace lw
