#pragma once

#include <map>

#include "domain/offer_types.h"
#include "engine/core/enum.h"

namespace lw {

// The panel that shows an offer of a kind when the player taps it on the HUD: the full-screen offer, a panel of the
// kind's own, or the shop at the section that sells it.
LW_ENUM(OfferPanel, Shop = 0, Fullscreen, StarterPackage, MysteryCalendar, TriggerOffer);

// What the shop asks of a kind of offer.
struct OfferKind {
  OfferPanel Panel = OfferPanel::Shop;
  // Bought once, the player has it for good: the shop sells it no more.
  bool OneTime = false;
};

// The kinds of offer by `IapType` (project level): the shop's own, which it knows from the start, and those that the
// features bring, which each feature's wiring registers in `Phase::Project`. A kind that nobody registers is sold in
// the shop's sections alone, as often as the player likes.
class OfferKinds {
 public:
  OfferKinds();

  // Throws InvalidOperationError for a kind that is registered already.
  void Register(IapType type, OfferKind kind);
  OfferKind Of(IapType type) const;

 private:
  std::map<IapType, OfferKind> kinds_;
};

}  // namespace lw
