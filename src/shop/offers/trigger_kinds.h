#pragma once

#include <map>
#include <memory>

#include "engine/core/callback.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

class Container;

// The trigger offers' kinds that the features bring, by `TriggerOfferType` (project level): each feature registers the
// moment that its kind waits for from its own folder, through its wiring, and the shop arms the kinds that it knows
// itself.
class OfferTriggerKinds {
 public:
  using Maker = Callback<std::unique_ptr<ITriggerStrategy>(Container& game)>;

  // Throws InvalidOperationError for a kind that is registered already.
  void Register(TriggerOfferType type, Maker make);
  // A new strategy of a registered kind; null for another.
  std::unique_ptr<ITriggerStrategy> Make(TriggerOfferType type, Container& game) const;

 private:
  std::map<TriggerOfferType, Maker> kinds_;
};

}  // namespace lw
