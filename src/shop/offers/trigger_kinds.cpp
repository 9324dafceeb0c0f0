/*
 * Keeps one registration per trigger offer type in a map that Register fills and both lookups
 * read; an unregistered type gives null, not an error.
 */
#include "shop/offers/trigger_kinds.h"

#include <utility>

#include "engine/core/errors.h"

namespace lw {

void OfferTriggerKinds::Register(TriggerOfferType type, TriggerOfferKind kind) {
  // emplace leaves an existing entry untouched, so the first registration still stands after the
  // throw.
  if (!kinds_.emplace(type, std::move(kind)).second)
    throw InvalidOperationError("The trigger offer kind " + EnumName(type) + " is registered twice");
}

std::unique_ptr<ITriggerStrategy> OfferTriggerKinds::Make(TriggerOfferType type, Container& game) const {
  const auto kind = kinds_.find(type);
  return kind == kinds_.end() ? nullptr : kind->second.Make(game);
}

const TriggerOfferKind* OfferTriggerKinds::Of(TriggerOfferType type) const {
  const auto kind = kinds_.find(type);
  return kind == kinds_.end() ? nullptr : &kind->second;
}

}  // namespace lw
