#pragma once

#include <cstdint>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "shop/deliveries/deliveries_interfaces.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class IDispatcher;
class IEventBus;
class ILogger;
struct DeliverySavegame;
struct InventorySavegame;

// The delivery of one daily delivery offer. The days still to collect are the stored count of its daily item; its
// record (Id = the offer's id) holds the last collection in local wall-clock time, and exists while days remain. A day
// ends at local midnight; the days since the last collection are paid together, never more than remain.
//
// A record that was damaged or lost is mended when the delivery is made: duplicates go, a record without days goes,
// days without a record get one that lets the next day be collected at once, and a negative count becomes none.
class SuperCashDelivery final : public Implements<ISuperCashDelivery> {
 public:
  LW_INJECT(SuperCashDelivery(int offerId, std::vector<IConsumable*> consumables, InventorySavegame& inventory,
                              IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer, ILogger& logger));

  int Id() const override { return id_; }
  bool TryCollect() override;
  void ActivateFirstTime() override;

  const CountdownTimer& AvailabilityTimer() const override { return timer_; }
  ReadOnlyProperty<bool> CanCollect() const override { return canCollect_; }
  ReadOnlyProperty<bool> HasBought() const override { return hasBought_; }
  ReadOnlyProperty<bool> CanInteract() const override { return canInteract_; }
  ReadOnlyProperty<int> RemainingDeliveries() const override { return daily_.StoredAmount(); }
  ReadOnlyProperty<int> PassedDaysSinceCollect() const override { return passedDaysSinceCollect_; }

  ReadOnlyProperty<double> TotalRemainingSuperCash() const override { return totalRemaining_; }
  ReadOnlyProperty<double> CollectableSuperCash() const override { return collectable_; }
  double DailySuperCash() const override { return dailySuperCash_; }

  // The day arithmetic, on the local clock.
  DateTime LastCollected() const;
  int PassedDaysSinceLastCollect() const;
  // The days since the last collection, at least 1 and at most the days that remain.
  int CollectableDays() const;
  // Until the first local midnight after the last collection, at least 0.
  std::int64_t SecondsUntilAvailable() const;

  // Recounts the days due and restarts the countdown; at the start, at each return and after each change.
  void RestartTimer();

 private:
  DeliverySavegame* Record() const;
  void MendRecords(ILogger& logger);
  void ToggleCanCollectCheat() { cheatCanCollect_.Set(!cheatCanCollect_.Value()); }
  void SkipDeliveriesToLastDay();

  int id_;
  IConsumable& daily_;
  IConsumable& firstTime_;
  double dailySuperCash_;
  InventorySavegame& inventory_;
  CountdownTimer timer_;
  ReactiveProperty<int> passedDaysSinceCollect_{1};
  ReactiveProperty<bool> cheatCanCollect_{false};
  ReadOnlyProperty<bool> hasBought_;
  ReadOnlyProperty<bool> canCollect_;
  ReadOnlyProperty<bool> canInteract_;
  ReadOnlyProperty<double> totalRemaining_;
  ReadOnlyProperty<double> collectable_;
};

}  // namespace lw
