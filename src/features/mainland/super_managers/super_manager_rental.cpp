#include "features/mainland/super_managers/super_manager_rental.h"

#include <algorithm>
#include <memory>

#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "managers/model/manager_model.h"
#include "managers/model/manager_pool.h"
#include "shop/offers/offers_interfaces.h"
#include "utility/timers/time_utility.h"

namespace lw {

RentableSuperManagerAvailability::RentableSuperManagerAvailability(IIapOfferConfig& config, IDispatcher& dispatcher,
                                                                   IDisposer& disposer)
    : config_(config), dispatcher_(dispatcher), disposer_(disposer) {}

TimeSpan RentableSuperManagerAvailability::Remaining(DateTime hired) const {
  return hired + TimeSpan::FromDays(config_.SuperManagerRentingDays()) - Clock::UtcNow();
}

bool RentableSuperManagerAvailability::PullBackHire(DateTime& hired) const {
  return TimeUtility::PullBackFromFuture(hired, TimeSpan::FromDays(config_.SuperManagerRentingDays()));
}

bool RentableSuperManagerAvailability::HasRentalTimeLeft(DateTime hired) const {
  return Remaining(hired).Ticks >= TimeSpan::TicksPerSecond;
}

std::int64_t RentableSuperManagerAvailability::SecondsOfRentalLeft(DateTime hired) const {
  return std::max<std::int64_t>(0, Remaining(hired).WholeSeconds());
}

Promise<> RentableSuperManagerAvailability::SetupAvailabilitySubscription(DateTime hired) {
  const PromiseFacade<> rental;
  auto& timer = Make<SerialDisposable>(disposer_);
  // A hire that lies ahead of the clock is pulled back when the clock is seen back, here as in the savegame, so the
  // rental lasts no longer than its days from then.
  auto& start = Make<DateTime>(disposer_, hired);
  StartTimer(rental, timer, start, false);
  dispatcher_.OnApplicationPauseLeave().Subscribe(
      disposer_, [=, this, &timer, &start] { StartTimer(rental, timer, start, true); });
  cheatHires_.Subscribe(disposer_, [=, this, &timer, &start](DateTime cheated) {
    start = cheated;
    StartTimer(rental, timer, start, true);
  });
  return rental;
}

void RentableSuperManagerAvailability::StartTimer(const PromiseFacade<>& rental, SerialDisposable& timer,
                                                  DateTime& hired, bool expireDirectly) {
  timer.Clear();
  PullBackHire(hired);
  if (!rental.IsPending()) return;
  const TimeSpan remaining = Remaining(hired);
  if (HasRentalTimeLeft(hired)) {
    timer.Add(After(
        disposer_, remaining.TotalSeconds(), [rental] { rental.Resolve(); }, TimeBase::Unscaled));
  } else if (expireDirectly) {
    rental.Resolve();
  } else {
    // Its watcher learns of it once it has had the chance to handle the rejection.
    timer.Add(Post(disposer_, [rental] { rental.Reject(Failure(InvalidOperationError("the rental had ended"))); }));
  }
}

void RentableSuperManagerAvailability::ExpireRentalInSeconds(int seconds) {
  cheatHires_.OnNext(Clock::UtcNow() - TimeSpan::FromDays(config_.SuperManagerRentingDays()) +
                     TimeSpan::FromSeconds(seconds));
}

RentableSuperManagerService::RentableSuperManagerService(ISuperManagerPoolModel& pool, IManagerPoolModel& managers,
                                                         IRentableSuperManagerAvailability& availability,
                                                         ISuperManagerData& data, IEventBus& bus, IDisposer& disposer)
    : pool_(pool), managers_(managers), availability_(availability), data_(data), bus_(bus), disposer_(disposer) {
  for (ISuperManagerModel* model : pool.Managers()) SetupRentableAvailability(*model);
  // Those that ran out while the game was closed end now, before the player can use them.
  std::vector<ISuperManagerModel*> ended;
  for (ISuperManagerModel* model : pool.Managers()) {
    if (data_.IsRentable(model->Id()) && !availability_.HasRentalTimeLeft(model->Hired())) ended.push_back(model);
  }
  for (ISuperManagerModel* model : ended) RemoveSuperManager(*model);
  pool.Managers().ObserveAdd().Subscribe(
      disposer, [this](const CollectionItem<ISuperManagerModel*>& added) { SetupRentableAvailability(*added.Value); });
}

void RentableSuperManagerService::SetupRentableAvailability(ISuperManagerModel& model) {
  if (!data_.IsRentable(model.Id())) return;
  const int id = model.Id();
  // The model may have left the pool by the time the rental settles: look it up again.
  availability_.SetupAvailabilitySubscription(model.Hired())
      .Then(
          disposer_,
          [this, id] {
            for (ISuperManagerModel* owned : pool_.Managers()) {
              if (owned->Id() == id) return RemoveSuperManager(*owned);
            }
          },
          // One that had ended before it was watched is removed by the construction.
          [](const Failure&) {});
}

// The stored place counts, 1 for the elevator and the warehouse: the manager's own tier is known only in shafts.
void RentableSuperManagerService::RemoveSuperManager(ISuperManagerModel& model) {
  const int id = model.Id();
  if (model.CurrentAssignedMine() && model.AssignedTier()) {
    const bool inCurrentMine = model.CurrentTarget() && model.CurrentTarget()->IsAssignedInCurrentMine;
    managers_.UnassignSuperManagerAndReplaceByNormalManager(id, inCurrentMine, model.Area(), *model.AssignedTier(),
                                                            *model.CurrentAssignedMine());
  }
  pool_.RemoveSuperManager(model);
  bus_.Publish(SuperManagerRentalEndedEvent{id});
}

}  // namespace lw
