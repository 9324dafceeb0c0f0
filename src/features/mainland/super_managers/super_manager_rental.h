#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/subject.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"

namespace lw {

class IDispatcher;
class IEventBus;
class IIapOfferConfig;
class IManagerPoolModel;

// The rental time of rented super managers: a rental ends its renting days after the hire.
class RentableSuperManagerAvailability final
    : public Implements<IRentableSuperManagerAvailability, ICheatRentableSuperManagerAvailability> {
 public:
  LW_INJECT(RentableSuperManagerAvailability(IIapOfferConfig& config, IDispatcher& dispatcher, IDisposer& disposer));

  // The rental is timed again whenever the application returns from a pause, so one that ended in the background ends
  // then. A rental that had ended before the watch began is rejected on the timers' next turn, so that the watcher can
  // handle it.
  Promise<> SetupAvailabilitySubscription(DateTime hired) override;
  bool PullBackHire(DateTime& hired) const override;
  bool HasRentalTimeLeft(DateTime hired) const override;
  std::int64_t SecondsOfRentalLeft(DateTime hired) const override;
  // Restarts every watched rental as if it had been hired so that it ends in that many seconds.
  void ExpireRentalInSeconds(int seconds) override;

 private:
  TimeSpan Remaining(DateTime hired) const;
  void StartTimer(const PromiseFacade<>& rental, SerialDisposable& timer, DateTime& hired, bool expireDirectly);

  const IIapOfferConfig& config_;
  IDispatcher& dispatcher_;
  IDisposer& disposer_;
  Subject<DateTime> cheatHires_;
};

// Ends the rentals of rented super managers: at the game-scene build for those whose time ran out while the game was
// closed, and later the moment their time runs out. A rented super manager leaves its place, to a normal manager where
// one is free, leaves the pool, and SuperManagerRentalEndedEvent says so. It lives by its subscriptions.
class RentableSuperManagerService {
 public:
  LW_INJECT(RentableSuperManagerService(ISuperManagerPoolModel& pool, IManagerPoolModel& managers,
                                        IRentableSuperManagerAvailability& availability, ISuperManagerData& data,
                                        IEventBus& bus, IDisposer& disposer));

 private:
  void SetupRentableAvailability(ISuperManagerModel& model);
  void RemoveSuperManager(ISuperManagerModel& model);

  ISuperManagerPoolModel& pool_;
  IManagerPoolModel& managers_;
  IRentableSuperManagerAvailability& availability_;
  const ISuperManagerData& data_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

}  // namespace lw
