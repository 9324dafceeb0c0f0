/*
 * Declares the badge settings read from JSON and the class that answers badge questions from them.
 * EventBadgesConfig reads height and time colour straight from the data at each call, but works on
 * its own list of graphics, built once in the constructor, so later changes to BadgeGraphics would
 * not show.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "features/events/events_interfaces.h"

namespace lw {

// content/config/event_badges.json. Each theme's icon is the sprite "event_badges/badge_<name in lower case>", which
// the content build draws in the theme's own colours.
struct EventBadgeGraphicsEntry {
  EventBadgeType BadgeType = EventBadgeType::None;
  std::string BadgeSprite;
  std::string BorderColor, BackgroundColor, TextColor;
  // A new field has to be named here too, or the JSON mapping passes it by.
  LW_FIELDS(BadgeType, BadgeSprite, BorderColor, BackgroundColor, TextColor)
};

struct EventBadgesConfigData {
  int EventBadgeHeight = 96;
  std::string EventCompletionTimeColor = "#ffd84a";
  std::vector<EventBadgeGraphicsEntry> BadgeGraphics;
  LW_FIELDS(EventBadgeHeight, EventCompletionTimeColor, BadgeGraphics)
};

class EventBadgesConfig final : public Implements<IEventBadgesConfig> {
 public:
  LW_INJECT(EventBadgesConfig(const EventBadgesConfigData& data));

  // The name of a theme's icon.
  static std::string BadgeIconName(EventMineResource theme);

  int EventBadgeHeight() const override { return data_.EventBadgeHeight; }
  const EventBadgeGraphics& GetEventBadgeGraphic(EventBadgeType badge) const override;
  Sprite GetEventMineBadgeIcon(EventMineResource theme) const override;
  std::string GetLocalizedBadgeName(EventMineResource theme, EventBadgeType badge) const override;
  // Default arguments follow the static type of the call, so a call through the interface does not
  // use this one.
  std::string GetLocalizedBadgeText(EventMineResource theme, EventBadgeType badge,
                                    std::optional<TimeSpan> completionTime = std::nullopt) const override;
  std::string GetLocalizedBadgeTextWithCompletionTime(EventMineResource theme, TimeSpan duration) const override;

 private:
  // Held by reference, so the data must outlive this object.
  const EventBadgesConfigData& data_;
  std::vector<EventBadgeGraphics> graphics_;
};

}  // namespace lw
