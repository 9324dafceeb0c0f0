#pragma once

#include <optional>

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IConnectionProvider;
class IEventDataModel;
class IEventMineProxyService;
class IEventMineService;
class IFullscreenOfferDoor;
class IInterstitialOfferInteractionModel;
class IMineIdentifierData;
class INumberOfCorridorsProvider;
class ISelectedMineProvider;

// The smallest event offer that is set and not yet bought, from the event's interstitial kind on; none without one.
std::optional<int> SmallestNonPurchasedEventOfferId(const IEventDataModel& event);

// Offers the event's smallest special offer by itself, once: when the barrier after the fifth shaft of the event mine
// falls while the device is online. Another game scene, or a mine with more shafts, does nothing.
class EventInterstitialModel final : public AbstractModel {
 public:
  LW_INJECT(EventInterstitialModel(const IMineIdentifierData& mines, ISelectedMineProvider& selected,
                                   INumberOfCorridorsProvider& corridors, IEventMineProxyService& proxy,
                                   IConnectionProvider& connection, IEventMineService& events,
                                   IFullscreenOfferDoor& offers, IInterstitialOfferInteractionModel& funnel));

 private:
  void ShowInterstitial();

  IEventMineService& events_;
  IFullscreenOfferDoor& offers_;
  IInterstitialOfferInteractionModel& funnel_;
};

}  // namespace lw
