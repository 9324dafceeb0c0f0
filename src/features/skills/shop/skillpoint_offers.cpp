#include "features/skills/shop/skillpoint_offers.h"

#include "shop/shop_interfaces.h"

namespace lw {

SkillpointOffers::SkillpointOffers(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                                   Factory<SinglePurchaseOfferModel(int)> offers) {
  // All are made before the first joins the pool, as those who follow the pool expect.
  for (const int id : catalogue.GetIapsOfType(IapType::SkillpointOffer)) offers_.push_back(&offers.Create(id));
  for (SinglePurchaseOfferModel* offer : offers_) pool.Add(*offer);
}

}  // namespace lw
