#pragma once

#include "shop/offers/offers_interfaces.h"

// What the offer models announce on the bus, and what they expect of the offer panels.
namespace lw {

// An offer joined the limited offers of the day; its id is negative.
struct LimitedOfferCreatedEvent {
  int LimitedOfferId = 0;
};

// The shop opened while the limited offers of the day can be bought: one per offer.
struct LimitedOfferImpressionEvent {
  int LimitedOfferId = 0;
};

// Progress in a mine has just unlocked progress offers. The offer cycler makes the day a progress-offer day at once.
struct ProgressOfferUnlockedEvent {};

// The interstitial panel of a progress offer or the starter package has closed (whatever closed it). The starter
// package's last chance ends with it. OfferId is of either sign.
struct ProgressOfferPanelClosedEvent {
  int OfferId = 0;
};

// For the developer tools: the scheduled offers forget their impressions, and show again on their weekday.
struct CheatResetAllScheduledOffersEvent {};

}  // namespace lw
