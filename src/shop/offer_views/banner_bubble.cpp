/*
 * Keeps the model's current offer up to date: one choice at initialization and one after each
 * change of the pool. Each choice gathers candidates by category, drops those that may not be
 * advertised, sorts the rest and takes the first. The services for offer data and images may both
 * be null.
 */
#include "shop/offer_views/banner_bubble.h"

#include <algorithm>

#include "shop/offer_kinds.h"
#include "shop/shop_interfaces.h"

namespace lw {

BannerBubbleOfferChooser::BannerBubbleOfferChooser(BannerBubbleOfferModel& model, IIapOfferModelProvider& offers,
                                                   IIapOfferModelPoolUpdater& pool, const OfferViewsConfig& config,
                                                   IOfferDataService* offerData, IOfferImagesService* images,
                                                   const OfferKinds& kinds, IDisposer& disposer)
    : model_(model),
      offers_(offers),
      pool_(pool),
      pictures_(config, images),
      offerData_(offerData),
      kinds_(kinds),
      disposer_(disposer) {}

void BannerBubbleOfferChooser::Initialize() {
  // The pool reports changes only, so the first choice is made by hand. A null result is stored
  // too, which clears an offer that no longer qualifies.
  model_.SetCurrentOffer(Choose(offers_.IapOffers()));
  pool_.OnPoolChanged().Subscribe(disposer_, [this] { model_.SetCurrentOffer(Choose(offers_.IapOffers())); });
}

// The configured picture entry decides before the offer data. None matches no category that Choose
// walks through, so such an offer is left out.
ShopCategoryType BannerBubbleOfferChooser::CategoryOf(const IIapOffer& offer) const {
  if (const auto* entry = pictures_.Entry(offer.Id())) return entry->Category;
  return offerData_ ? offerData_->GetOfferCategory(offer.Id()) : ShopCategoryType::None;
}

IIapOffer* BannerBubbleOfferChooser::Choose(const std::vector<IIapOffer*>& offers) const {
  const auto priority = [this](const IIapOffer& offer) {
    return offerData_ ? offerData_->GetOfferData(offer.Id()).Priority : 0;
  };
  // Without offer data the presence is None, so the filter below removes every offer and Choose
  // returns null.
  const auto presence = [this](const IIapOffer& offer) {
    return offerData_ ? offerData_->GetOfferData(offer.Id()).HudPresenceType : OfferHudPresenceType::None;
  };
  // Each category's list in the order that the shop shows it; an offer counts at its first place only.
  std::vector<IIapOffer*> joined;
  for (ShopCategoryType category :
       {ShopCategoryType::DailyDeals, ShopCategoryType::SuperManager, ShopCategoryType::SpecialOffers}) {
    std::vector<IIapOffer*> list;
    for (IIapOffer* offer : offers) {
      if (CategoryOf(*offer) == category) list.push_back(offer);
    }
    std::ranges::stable_sort(list, std::greater{}, [&](IIapOffer* offer) { return priority(*offer); });
    for (IIapOffer* offer : list) {
      if (std::ranges::find(joined, offer) == joined.end()) joined.push_back(offer);
    }
  }
  std::erase_if(joined, [&](IIapOffer* offer) {
    return !offer->IsPurchasable().Value() || presence(*offer) != OfferHudPresenceType::Bubble;
  });
  // A leading kind with priority 1 beats another with priority 9. Full ties keep the joined order,
  // so a daily deal stands before a special offer.
  std::ranges::stable_sort(joined, [&](IIapOffer* a, IIapOffer* b) {
    const bool aLeads = kinds_.Of(a->IapType()).LeadsTheBubble;
    const bool bLeads = kinds_.Of(b->IapType()).LeadsTheBubble;
    if (aLeads != bLeads) return aLeads;
    return priority(*a) > priority(*b);
  });
  return joined.empty() ? nullptr : joined.front();
}

}  // namespace lw
