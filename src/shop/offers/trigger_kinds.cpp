#include "shop/offers/trigger_kinds.h"

#include <utility>

#include "engine/core/errors.h"

namespace lw {

void OfferTriggerKinds::Register(TriggerOfferType type, Maker make) {
  if (!kinds_.emplace(type, std::move(make)).second)
    throw InvalidOperationError("The trigger offer kind " + EnumName(type) + " is registered twice");
}

std::unique_ptr<ITriggerStrategy> OfferTriggerKinds::Make(TriggerOfferType type, Container& game) const {
  const auto kind = kinds_.find(type);
  return kind == kinds_.end() ? nullptr : kind->second(game);
}

}  // namespace lw
