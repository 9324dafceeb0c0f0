#include "shop/shop_categories.h"

#include <algorithm>

#include "shop/offer_kinds.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

ShopCategoryModel::ShopCategoryModel(ShopConfig::CategoryConfig config, const IIapOfferModelProvider& offers,
                                     const IOfferDataService& offerData, const OfferKinds& kinds)
    : config_(std::move(config)), offers_(offers), offerData_(offerData), kinds_(kinds) {}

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

bool ShopCategoryModel::Holds(const IIapOffer& offer) const {
  if (CategoryType() != ShopCategoryType::Events) {
    return offerData_.IsOfferInCategory(offer.Id(), CategoryType(), CategoryId());
  }
  // The decoration bundles of an event come with the event mines.
  if (kinds_.Of(offer.IapType()).EventsOffer) return true;
  return offer.IapType() == IapType::RemoteOffer &&
         offerData_.IsOfferInCategory(offer.Id(), ShopCategoryType::Events, CategoryId());
}

void ShopCategoryModel::DismissAllNotifications(lw::IapType type) {
  for (IIapOffer* offer : IapOfferModels()) {
    if (offer->IapType() == type && offer->ShowNotification().Value()) offer->SetOfferVisualized();
  }
}

ShopCategoryModelPool::ShopCategoryModelPool(const ShopConfig& config, const IIapOfferModelProvider& offers,
                                             const IOfferDataService& offerData, const OfferKinds& kinds) {
  std::vector<ShopConfig::CategoryConfig> categories = config.Categories;
  std::ranges::stable_sort(categories, std::ranges::greater{}, &ShopConfig::CategoryConfig::Priority);
  for (ShopConfig::CategoryConfig& category : categories) {
    owned_.push_back(std::make_unique<ShopCategoryModel>(std::move(category), offers, offerData, kinds));
    models_.push_back(owned_.back().get());
    shown_.push_back(owned_.back().get());
  }
}

IShopCategoryModel* ShopCategoryModelPool::GetCategoryModel(lw::ShopCategoryType type) const {
  const auto found = std::ranges::find(shown_, type, &IShopCategoryModel::CategoryType);
  return found == shown_.end() ? nullptr : *found;
}

}  // namespace lw
