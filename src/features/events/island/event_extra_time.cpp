/*
 * Prices and sells extra time for the event that SetupWithEventData last handed over. A purchase
 * checks the event's state, spends the super cash, and only then extends the event and tells the
 * analytics and the bus.
 */
#include "features/events/island/event_extra_time.h"

#include <cmath>

#include "analytics/analytics_context.h"
#include "analytics/purchase_interaction.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_state.h"
#include "framework/events/event_bus.h"

namespace lw {

// The cast gives null for a null argument, and the service then acts as if there were no event.
void EventExtraTimeService::SetupWithEventData(IEventExtraTimeData* extraTime, IEventMineData* /*eventMine*/) {
  // Both are views of the same event's model.
  event_ = dynamic_cast<IEventDataModel*>(extraTime);
}

double EventExtraTimeService::ExtraTimePrice() const {
  const int bought = event_ ? event_->NumberOfContinuesPurchased() : 0;
  // Each continue doubles the price: with a base of 100, the first costs 100 and the fourth 800.
  return config_.ExtraTimeBasePrice * std::pow(2.0, bought);
}

bool EventExtraTimeService::EnoughSuperCashForExtraEventTime() const {
  return superCash_.SuperCash().Value() >= ExtraTimePrice();
}

bool EventExtraTimeService::ExtraTimePurchaseAllowed() const {
  return event_ && ExtraTimeWindowOpen(*event_, Clock::UtcNow(), config_.HoursForExtraTimePurchase);
}

void EventExtraTimeService::SetExtraTimeOfferDismissed(bool dismissed) {
  if (event_) event_->SetExtraTimeOfferDismissedByUser(dismissed);
}

// PurchaseExtraTime dereferences event_ after this check, so Extendable must imply an event.
bool EventExtraTimeService::IsExtendable() const {
  return EventIslandStateOf(event_, true, Clock::UtcNow(), config_.HoursForExtraTimePurchase) ==
         EventIslandState::Extendable;
}

bool EventExtraTimeService::PurchaseExtraTime() {
  // A running or newly arrived event has nothing to extend: nothing is charged.
  if (!IsExtendable()) return false;
  // Kept in a variable because the purchase raises the continue count, after which ExtraTimePrice
  // would return double.
  const double price = ExtraTimePrice();
  const AnalyticsContext context = AnalyticsContextGenerator::ExtendEventMine(
      EventMineResourceName(event_->EventMineResource()), event_->NumberOfContinuesPurchased() + 1);
  // A refused spend returns before the event is touched.
  if (!superCash_.SuperCash().TrySpend(price, {TransactionSource::ExtendEventMineTime, context})) return false;

  // The event now ends an hour from now, however long ago it ended.
  const int64_t sinceEnd = (Clock::UtcNow() - event_->EndTime()).WholeSeconds();
  // EndTime already includes earlier extensions. For an event that ended 600 seconds ago this adds
  // 3600 + 600 = 4200, which puts the new end 3600 seconds ahead.
  event_->AddExtraSecondsPurchased(ExtraTimeDuration() + sinceEnd);
  event_->SetExtraTimeOfferDismissedByUser(false);
  funnel_.SuperCashSpent(price);
  // Published last, so that listeners find the new end time already stored.
  bus_.Publish(EventEndTimeExtendedEvent{});
  return true;
}

}  // namespace lw
