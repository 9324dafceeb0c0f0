#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "shop/offers/special_offers.h"

namespace lw {

class IIapData;
class IIapOfferModelPoolUpdater;

// The skill point offers of the catalogue: bundles of skill points, and some super cash, for money. Each is bought
// once, and granted through its items like every offer. They are made with the game level, which owns them, and join
// its pool, whose purchases then reach them.
class SkillpointOffers {
 public:
  LW_INJECT(SkillpointOffers(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                             Factory<SinglePurchaseOfferModel(int)> offers));

  std::size_t Count() const { return offers_.size(); }

 private:
  std::vector<SinglePurchaseOfferModel*> offers_;
};

}  // namespace lw
