#pragma once

#include <cstdint>

#include "engine/reactive/property.h"
#include "items/items_interfaces.h"
#include "utility/timers/countdown_timer.h"

// What the shop's tiles, the HUD bubble and the reminder read of a bought daily delivery and its offer.
namespace lw {

// A delivery that a daily delivery offer sells: a first-time item at the purchase, then one daily item per local day
// for the days bought, collected by hand. Days that the player misses add up and are paid together.
class IDelivery {
 public:
  virtual ~IDelivery() = default;

  // The offer's id, negative; the key of the delivery's stored record.
  virtual int Id() const = 0;
  // Pays the days that are due, while it can be collected, and returns whether more can be collected now (false in
  // normal play).
  virtual bool TryCollect() = 0;
  // At each purchase: grants the first-time item and starts the days, keeping a running delivery's last collection.
  virtual void ActivateFirstTime() = 0;

  // Counts down to the next local midnight after the last collection; at 0 once it has passed.
  virtual const CountdownTimer& AvailabilityTimer() const = 0;
  // Days remain and the countdown has run out, or the developer tools say so.
  virtual ReadOnlyProperty<bool> CanCollect() const = 0;
  // Days remain to be collected.
  virtual ReadOnlyProperty<bool> HasBought() const = 0;
  // The offer can be bought, or a day collected.
  virtual ReadOnlyProperty<bool> CanInteract() const = 0;
  virtual ReadOnlyProperty<int> RemainingDeliveries() const = 0;
  // The days that the next collection pays.
  virtual ReadOnlyProperty<int> PassedDaysSinceCollect() const = 0;
};

// A delivery whose daily item is super cash.
class ISuperCashDelivery : public IDelivery {
 public:
  virtual ReadOnlyProperty<double> TotalRemainingSuperCash() const = 0;
  virtual ReadOnlyProperty<double> CollectableSuperCash() const = 0;
  // What one day pays.
  virtual double DailySuperCash() const = 0;
};

// A daily delivery offer: it stays in the shop while its delivery has days to collect.
class IDailyDeliveryOfferModel {
 public:
  virtual ~IDailyDeliveryOfferModel() = default;

  virtual ReadOnlyProperty<bool> HasCashToCollect() const = 0;
  virtual ISuperCashDelivery& InspectedDelivery() const = 0;
  // The item given at the purchase. Throws ContentError for an offer without one.
  virtual ConsumablePackage FirstTimePackage() const = 0;
  // The daily item, with the days that one purchase buys.
  virtual ConsumablePackage DailyPackage() const = 0;

  // Opens the shop at the daily deliveries, for the reminder's "Collect".
  virtual void OpenShop() = 0;
  virtual void TrackFullScreenOfferOpen(bool openedWithinShop) = 0;
  virtual void TrackOfferDisplayed() = 0;
  virtual void TrackReminderDismissed() = 0;
};

}  // namespace lw
