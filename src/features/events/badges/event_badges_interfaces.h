#pragma once

#include <optional>
#include <vector>

#include "domain/event_types.h"
#include "engine/clock/date_time.h"
#include "engine/reactive/property.h"
#include "engine/reactive/stream.h"
#include "features/events/events_events.h"

// Event badges: the lasting trace of past events, one per theme, the highest whose tier the player reached.

namespace lw {

// The badge of one theme.
class IEventBadgeModel {
 public:
  virtual ~IEventBadgeModel() = default;

  virtual lw::EventMineResource EventMineResource() const = 0;
  // While an event runs: a theme that was played, or one that the current event comes at or after.
  virtual bool ShouldShowBadge() const = 0;
  // From taking part to completing, once both are real.
  virtual std::optional<TimeSpan> TimeToComplete() const = 0;
  // The badge as last computed.
  virtual lw::EventBadgeType EventBadgeType() const = 0;
  virtual void UpdateBadge() = 0;
};

// Every theme's badge, in the badge order (game level).
class IEventBadgesMapModel {
 public:
  virtual ~IEventBadgesMapModel() = default;

  virtual void SortBadges() = 0;
  virtual ReadOnlyProperty<std::vector<IEventBadgeModel*>> EventBadgeModels() const = 0;
  // A reward tier with a badge was reached.
  virtual Observable<Unit> HasUnlockedBadgeCommand() const = 0;
};

// How many badges of each type the stored events earned, and how many of those were collected (savegame level).
class IEventBadgeAmountService {
 public:
  virtual ~IEventBadgeAmountService() = default;
  virtual ReadOnlyProperty<int> BadgesEarned(EventBadgeType badge) const = 0;
  virtual ReadOnlyProperty<int> BadgesCollected(EventBadgeType badge) const = 0;
};

}  // namespace lw
