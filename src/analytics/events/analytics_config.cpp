/*
 * Answers questions about the event tables by searching their lists in order: which settings an
 * event type has, and which extra events a store id brings.
 */
#include "analytics/events/analytics_config.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace lw {

AnalyticsEventConfig AnalyticsConfig::For(AnalyticsEventType type) const {
  if (std::ranges::count(Events, type, &AnalyticsEventConfig::EventType) > 1) {
    throw InvalidOperationError("The analytics event " + EnumName(type) + " is configured twice");
  }
  const auto row = std::ranges::find(Events, type, &AnalyticsEventConfig::EventType);
  // A missing row yields the defaults, whose three flags are all false.
  return row == Events.end() ? AnalyticsEventConfig{type} : *row;
}

std::vector<AnalyticsEventType> SpecialPurchaseEventConfig::GetAdditionalEvents(std::string_view storeId) const {
  std::vector<AnalyticsEventType> events;
  for (const SpecialEvent& entry : Events) {
    if (entry.StoreId == storeId) events.push_back(entry.SentEvent);
  }
  return events;
}

}  // namespace lw
