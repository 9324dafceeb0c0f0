#pragma once

#include <map>
#include <memory>

#include "engine/core/callback.h"
#include "engine/core/enum.h"
#include "shop/offers/offers_interfaces.h"

namespace lw {

class Container;

// When a trigger offer's panel opens once its moment has come: at once, or when the popups that the moment brought
// are done, unless the player leaves the game before.
LW_ENUM(TriggerOfferOpening, AtOnce = 0, AfterPopups);

// What the shop asks of a trigger offer's kind that a feature brings.
struct TriggerOfferKind {
  using Maker = Callback<std::unique_ptr<ITriggerStrategy>(Container& game)>;

  // The moment that the kind waits for.
  Maker Make;
  TriggerOfferOpening Opens = TriggerOfferOpening::AtOnce;
  // Its goods are skill points, which fly to the research's counters once bought.
  bool SkillPoints = false;
};

// The trigger offers' kinds that the features bring, by `TriggerOfferType` (project level): each feature registers its
// kind from its own folder, through its wiring, and the shop arms the kinds that it knows itself.
class OfferTriggerKinds {
 public:
  // Throws InvalidOperationError for a kind that is registered already.
  void Register(TriggerOfferType type, TriggerOfferKind kind);
  // A new strategy of a registered kind; null for another.
  std::unique_ptr<ITriggerStrategy> Make(TriggerOfferType type, Container& game) const;
  // The registration of a kind; null for one that no feature brings.
  const TriggerOfferKind* Of(TriggerOfferType type) const;

 private:
  std::map<TriggerOfferType, TriggerOfferKind> kinds_;
};

}  // namespace lw
