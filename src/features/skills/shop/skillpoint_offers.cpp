#include "features/skills/shop/skillpoint_offers.h"

#include "shop/offers/iap_offer_model.h"
#include "shop/offers/special_offers.h"

namespace lw {

SkillpointOffers::SkillpointOffers(const OfferModelServices& with, IIapData& catalogue,
                                   IIapOfferModelPoolUpdater& pool) {
  for (const int id : catalogue.GetIapsOfType(IapType::SkillpointOffer)) {
    offers_.push_back(std::make_unique<SinglePurchaseOfferModel>(with, id));
  }
  for (const auto& offer : offers_) pool.Add(*offer);
}

SkillpointOffers::~SkillpointOffers() = default;

}  // namespace lw
