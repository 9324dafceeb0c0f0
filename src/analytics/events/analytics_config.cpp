#include "analytics/events/analytics_config.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace lw {

AnalyticsEventConfig AnalyticsConfig::For(AnalyticsEventType type) const {
  if (std::ranges::count(Events, type, &AnalyticsEventConfig::EventType) > 1) {
    throw InvalidOperationError("The analytics event " + EnumName(type) + " is configured twice");
  }
  const auto row = std::ranges::find(Events, type, &AnalyticsEventConfig::EventType);
  return row == Events.end() ? AnalyticsEventConfig{type} : *row;
}

}  // namespace lw
