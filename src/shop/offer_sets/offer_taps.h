#pragma once

#include "engine/container/inject.h"
#include "shop/shop_events.h"

namespace lw {

class IEventBus;
class IFullscreenOfferDoor;
class IIapOffer;
struct IapOfferConfig;
class OfferKinds;

// Opens the panel that shows an offer which the player tapped on the HUD, in a bubble or in the carousel: the panel
// of its set, else the one of its kind (OfferKinds), else the shop at `section`, which sells it.
class OfferTaps {
 public:
  LW_INJECT(OfferTaps(const OfferKinds& kinds, const IapOfferConfig& config, IFullscreenOfferDoor& fullscreen,
                      IEventBus& bus))
      : kinds_(kinds), config_(config), fullscreen_(fullscreen), bus_(bus) {}

  void Open(const IIapOffer& offer, const OpenShopCommand& section) const;

 private:
  const OfferKinds& kinds_;
  const IapOfferConfig& config_;
  IFullscreenOfferDoor& fullscreen_;
  IEventBus& bus_;
};

}  // namespace lw
