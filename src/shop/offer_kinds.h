#pragma once

#include <map>

#include "domain/offer_types.h"
#include "engine/core/callback.h"
#include "engine/core/enum.h"

namespace lw {

struct IapOfferConfig;

// The panel that shows an offer of a kind when the player taps it on the HUD: the full-screen offer, a panel of the
// kind's own, or the shop at the section that sells it.
LW_ENUM(OfferPanel, Shop = 0, Fullscreen, StarterPackage, MysteryCalendar, TriggerOffer);

// What the shop asks of a kind of offer.
struct OfferKind {
  OfferPanel Panel = OfferPanel::Shop;
  // Bought once, the player has it for good: the shop sells it no more.
  bool OneTime = false;
  // Sold in the events' section with the event mines: its dot shows until the player has seen the event's offers, and
  // its bubble stays on the HUD once tapped, for the event's content is there as long as its offers are.
  bool EventsOffer = false;
  // The kind's own panel thanks the player for it, so the bought popup is not shown.
  bool ConfirmsItself = false;
  // Comes first on the HUD's offer bubble, before offers of a higher priority.
  bool LeadsTheBubble = false;
  // The kind's own panel sends the feedback of its goods: nothing flies from the bought popup.
  bool OwnFeedback = false;
  // The developer option that shows every offer's card in the shop leaves the card of this kind as it is.
  bool CardOnlyWhenSold = false;
  // Checks the settings of each product of the kind when the offers are made; throws for content that the kind cannot
  // sell. None: the settings that every offer has are enough.
  Callback<void(const IapProduct& product, const IapOfferConfig& config)> Check;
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
