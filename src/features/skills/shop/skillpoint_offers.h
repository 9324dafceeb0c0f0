#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"

namespace lw {

class IIapData;
class IIapOfferModelPoolUpdater;
class SinglePurchaseOfferModel;
struct OfferModelServices;

// The skill point offers of the catalogue: bundles of skill points, and some super cash, for money. Each is bought
// once, and granted through its items like every offer. They are made with the game level and join its pool, whose
// purchases then reach them.
class SkillpointOffers {
 public:
  LW_INJECT(SkillpointOffers(const OfferModelServices& with, IIapData& catalogue, IIapOfferModelPoolUpdater& pool));
  ~SkillpointOffers();

  std::size_t Count() const { return offers_.size(); }

 private:
  std::vector<std::unique_ptr<SinglePurchaseOfferModel>> offers_;
};

}  // namespace lw
