#pragma once

#include "engine/container/inject.h"
#include "shop/offer_views/offer_views_interfaces.h"

namespace lw {

class IEventBus;
class IIapService;

// Opens the full-screen offer panel: on a player's tap once the store can sell, and whenever the game shows it.
class FullscreenOfferDoor final : public Implements<IFullscreenOfferDoor> {
 public:
  LW_INJECT(FullscreenOfferDoor(const IIapService& store, IEventBus& bus)) : store_(store), bus_(bus) {}

  ReadOnlyProperty<bool> StoreReady() const override;
  bool Open(int offerId) override;
  void OpenByItself(int offerId, OfferPanelOpeningReason reason) override;

 private:
  const IIapService& store_;
  IEventBus& bus_;
};

}  // namespace lw
