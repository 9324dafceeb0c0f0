#pragma once

#include "engine/container/inject.h"
#include "shop/shop_interfaces.h"

namespace lw {

class GrantedPurchases;
class IEventBus;
class ILogger;
struct IapSavegame;

// Grants a finalized purchase to its offer, in the game level, and notes its transaction in the savegame in the same
// step, so that a purchase that the store delivers again is recognised: by that record, or, where the savegame lost it,
// by the granted purchases kept beside it. A purchase of a one-time product that the player owns already is refused,
// and grants nothing; so is one of a product that no offer of the level sells, as an event's pack after its event.
class PurchaseProcessor final : public Implements<IPurchaseReceiver> {
 public:
  LW_INJECT(PurchaseProcessor(IIapOfferModelProvider& offers, IapSavegame& record, const GrantedPurchases& granted,
                              IEventBus& bus, ILogger& logger));

  Outcome Receive(const IapProductTransaction& transaction) override;

 private:
  IIapOfferModelProvider& offers_;
  IapSavegame& record_;
  const GrantedPurchases& granted_;
  IEventBus& bus_;
  ILogger& logger_;
};

}  // namespace lw
