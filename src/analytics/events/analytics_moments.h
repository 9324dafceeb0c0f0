#pragma once

#include "analytics/events/analytics_config.h"
#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "framework/events/event_bus.h"

namespace lw {

// The moments of a player's progress that the attribution and app-analytics services hear of, each marked by an event
// of the feature that owns it. A feature adds its own from its wiring, in Phase::Project:
//   project.Resolve<AnalyticsMoments>().Add<ExpeditionRewardCollectedEvent>(AnalyticsEventType::ExpeditionCompleted);
// What comes before the analytics service follows them is not told.
class AnalyticsMoments {
 public:
  LW_INJECT(AnalyticsMoments(IEventBus& bus, IDisposer& disposer)) : bus_(bus), disposer_(disposer) {}

  template <class Event>
  void Add(AnalyticsEventType type) {
    bus_.OnEvent<Event>().Subscribe(disposer_, [this, type] { Tell(type); });
  }

  // From now on each moment goes to `track`.
  void Follow(Callback<void(AnalyticsEventType)> track) { track_ = std::move(track); }

 private:
  void Tell(AnalyticsEventType type) const {
    if (track_) track_(type);
  }

  IEventBus& bus_;
  IDisposer& disposer_;
  Callback<void(AnalyticsEventType)> track_;
};

}  // namespace lw
