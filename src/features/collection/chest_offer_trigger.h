#pragma once

#include "shop/offers/offers_interfaces.h"

namespace lw {

class ICollectibleChestsPool;

// The trigger of the chest offer: fires once, when the last unopened chest is opened, that is when the chests of
// every type but the tutorial's went from some to none.
class ChestOfferTriggerStrategy final : public ITriggerStrategy {
 public:
  explicit ChestOfferTriggerStrategy(const ICollectibleChestsPool& chests);
  Observable<Unit> Trigger() const override { return trigger_; }

 private:
  Observable<Unit> trigger_;
};

}  // namespace lw
