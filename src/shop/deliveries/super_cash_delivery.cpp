/*
 * Runs one bought delivery: a number of days, each paying the daily item's super cash, collectable
 * once per local calendar day. Two pieces of state must agree, the daily item's stored amount
 * (days left) and a savegame record with the date of the last collection. The constructor mends
 * them before deriving its properties from them. ActivateFirstTime creates the record, TryCollect
 * pays and removes it after the last day, and both end in RestartTimer, which brings the due days
 * and the countdown up to date.
 */
#include "shop/deliveries/super_cash_delivery.h"

#include <algorithm>
#include <cstdlib>

#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "savegame/model/player_records.h"
#include "shop/deliveries/deliveries_events.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {
namespace {

IConsumable& FirstWhere(const std::vector<IConsumable*>& consumables, bool daily, int offerId) {
  // Skips null entries and takes the first match; a delivery lacking either kind is a content
  // error and throws.
  const auto found =
      std::ranges::find_if(consumables, [daily](const IConsumable* item) { return item && item->IsDaily() == daily; });
  if (found == consumables.end()) {
    throw ContentError("IapToItems", 0,
                       Format("The daily delivery {0} has no {1} item", offerId, daily ? "daily" : "first-time"));
  }
  return **found;
}

double SuperCashOf(const IConsumable& item) {
  // The amounts shown are computed from this number, so a daily item that pays in anything else is
  // refused at construction.
  if (item.Counter() != HudResourceType::SuperCash)
    throw ContentError("IapToItems", 0, Format("Package must contain a SuperCash Consumable: item {0}", item.Id()));
  return item.Amount();
}

}  // namespace

SuperCashDelivery::SuperCashDelivery(int offerId, std::vector<IConsumable*> consumables, InventorySavegame& inventory,
                                     IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer, ILogger& logger)
    : id_(-std::abs(offerId)),
      daily_(FirstWhere(consumables, true, offerId)),
      firstTime_(FirstWhere(consumables, false, offerId)),
      dailySuperCash_(SuperCashOf(daily_)),
      inventory_(inventory),
      timer_(disposer, [this] { passedDaysSinceCollect_.Set(CollectableDays()); }) {
  // Comes before the properties below, so that they start from mended values.
  MendRecords(logger);
  const ReadOnlyProperty<int> remaining = daily_.StoredAmount();
  hasBought_ = remaining.Select([](int days) { return days > 0; }).ToReadOnlyProperty(disposer);
  // Bought and less than a second left, or the cheat, which makes this true even for a delivery
  // that is not bought; TryCollect checks the days left itself.
  canCollect_ = CombineLatest(hasBought_, timer_.TimeLeftSeconds(), cheatCanCollect_,
                              [](bool bought, std::int64_t left, bool cheat) { return (bought && left < 1) || cheat; })
                    .ToReadOnlyProperty(disposer);
  // False only for a bought delivery that is still counting down.
  canInteract_ = CombineLatest(hasBought_, canCollect_, [](bool bought, bool collect) {
                   return !bought || collect;
                 }).ToReadOnlyProperty(disposer);
  totalRemaining_ =
      remaining.Select([this](int days) { return dailySuperCash_ * std::max(days, 0); }).ToReadOnlyProperty(disposer);
  collectable_ =
      passedDaysSinceCollect_.Select([this](int days) { return dailySuperCash_ * days; }).ToReadOnlyProperty(disposer);

  bus.OnEvent<ToggleDailyDeliveryCheatEvent>().Subscribe(disposer, [this] { ToggleCanCollectCheat(); });
  bus.OnEvent<SkipDeliveriesToLastDayCheatEvent>().Subscribe(disposer, [this] { SkipDeliveriesToLastDay(); });
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { RestartTimer(); });
  RestartTimer();
}

// The pointer belongs to the savegame list and ends with its entry, so do not keep it past an
// erase.
DeliverySavegame* SuperCashDelivery::Record() const {
  for (const auto& record : inventory_.DeliveryInventory.Deliveries) {
    if (record && record->Id == id_) return record.get();
  }
  return nullptr;
}

void SuperCashDelivery::MendRecords(ILogger& logger) {
  auto& records = inventory_.DeliveryInventory.Deliveries;
  const ReactiveProperty<int> remaining = daily_.StoredAmount();
  if (remaining.Value() < 0) {
    logger.Warning("The daily delivery {0} had {1} days left; it has none", id_, remaining.Value());
    remaining.Set(0);
  }
  bool found = false;
  // Null entries go, and records of other deliveries stay. found is captured by reference, so it
  // holds across all calls of the predicate. A negative count was set to 0 above, so its record is
  // removed here too.
  std::erase_if(records, [&](const auto& record) {
    if (!record || record->Id != id_) return !record;
    if (found || remaining.Value() == 0) return true;  // a duplicate, or a record of a finished delivery
    found = true;
    return false;
  });
  if (!found && remaining.Value() > 0) {
    logger.Warning("The daily delivery {0} had {1} days left but no record; the next day is due", id_,
                   remaining.Value());
    const DateTime now = Clock::LocalNow();
    records.push_back(std::make_shared<DeliverySavegame>(
        DeliverySavegame{.Id = id_, .LastCollected = {now.AddDays(-1)}, .StartTime = {now}}));
  }
}

DateTime SuperCashDelivery::LastCollected() const {
  const DeliverySavegame* record = Record();
  // Without a record today stands in, which gives 0 passed days and a countdown to the next
  // midnight.
  return record ? record->LastCollected.Time : Clock::LocalNow().Date();
}

int SuperCashDelivery::PassedDaysSinceLastCollect() const {
  // Compares dates, not hours: collected at 23:50 and asked at 00:10, one day has passed.
  return (Clock::LocalNow().Date() - LastCollected().Date()).Days();
}

int SuperCashDelivery::CollectableDays() const {
  // Missed days add up, but not beyond the days left: 3 passed with 5 left gives 3, with 2 left
  // gives 2. On the day of a collection 0 passed becomes 1, so the amount shown is that of the
  // next day.
  return std::max(std::min(PassedDaysSinceLastCollect(), daily_.StoredAmount().Value()), 1);
}

std::int64_t SuperCashDelivery::SecondsUntilAvailable() const {
  // Collected today and asked at 23:00, this gives 3600; a last collection on an earlier day gives
  // a negative span, which becomes 0, meaning due now.
  const TimeSpan left = LastCollected().Date().AddDays(1) - Clock::LocalNow();
  return std::max<std::int64_t>(left.WholeSeconds(), 0);
}

void SuperCashDelivery::RestartTimer() {
  if (!Record()) {
    timer_.Stop();
    return;
  }
  // The days are set before the countdown, so that the amount is already right when the delivery
  // becomes collectable.
  passedDaysSinceCollect_.Set(CollectableDays());
  timer_.Update(SecondsUntilAvailable());
}

void SuperCashDelivery::ActivateFirstTime() {
  // An existing record keeps its dates, so a repeated activation does not make a day due early.
  if (!Record()) {
    // The last collection goes a day back, so that the first day can be collected at once.
    const DateTime now = Clock::LocalNow();
    inventory_.DeliveryInventory.Deliveries.push_back(std::make_shared<DeliverySavegame>(
        DeliverySavegame{.Id = id_, .LastCollected = {now.AddDays(-1)}, .StartTime = {now}}));
  }
  // The first-time item is not counted among the days: only the daily item's count is.
  firstTime_.Activate(ConsumableContext::DailyDelivery);
  RestartTimer();
}

// Returns whether something can be collected after the call, not whether this call paid.
bool SuperCashDelivery::TryCollect() {
  DeliverySavegame* record = Record();
  const ReactiveProperty<int> remaining = daily_.StoredAmount();
  // Only what is due: a second tap before the button has greyed pays nothing more.
  if (!record || remaining.Value() < 1 || !canCollect_.Value()) return canCollect_.Value();
  // The collection is written before it is paid, all in one step between two saves: a game that ends before the
  // next save has neither, and one saved after it has both.
  const int days = std::min(passedDaysSinceCollect_.Value(), remaining.Value());
  record->LastCollected = {Clock::LocalNow()};
  remaining.Set(remaining.Value() - days);
  if (remaining.Value() == 0) {
    std::erase_if(inventory_.DeliveryInventory.Deliveries, [this](const auto& each) { return each->Id == id_; });
  }
  // One activation for each day paid: 3 due days with 5 left pay three times and leave 2.
  for (int day = 0; day < days; ++day) daily_.Activate(ConsumableContext::DailyDelivery);
  RestartTimer();
  return CanCollect().Value();
}

void SuperCashDelivery::SkipDeliveriesToLastDay() {
  const ReactiveProperty<int> remaining = daily_.StoredAmount();
  // A finished delivery stays finished; otherwise the restart below limits the due days to the
  // single one left.
  if (remaining.Value() > 0) remaining.Set(1);
  RestartTimer();
}

}  // namespace lw
