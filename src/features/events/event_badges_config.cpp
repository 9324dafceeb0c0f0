/*
 * Supplies badge pictures and badge texts for events. The constructor turns the configured entries
 * into graphics with ready sprites, looked up by badge type, while theme icons are found by a
 * sprite name built from the theme. The text methods build on each other: mine name and badge name
 * go into one localized text, or mine name and completion time where a time is given.
 */
#include "features/events/event_badges_config.h"

#include <algorithm>
#include <cctype>

#include "engine/core/errors.h"
#include "localization/script_localization.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {

EventBadgesConfig::EventBadgesConfig(const EventBadgesConfigData& data) : data_(data) {
  for (const EventBadgeGraphicsEntry& entry : data_.BadgeGraphics) {
    graphics_.push_back(
        {entry.BadgeType, Sprite::Named(entry.BadgeSprite), entry.BorderColor, entry.BackgroundColor, entry.TextColor});
  }
}

std::string EventBadgesConfig::BadgeIconName(EventMineResource theme) {
  std::string name = EventMineResourceName(theme);
  // Takes unsigned char because tolower is undefined for negative values, which a plain char can
  // hold. A theme named Alpha would give event_badges/badge_alpha.
  std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return "event_badges/badge_" + name;
}

const EventBadgeGraphics& EventBadgesConfig::GetEventBadgeGraphic(EventBadgeType badge) const {
  const auto matches = [badge](const EventBadgeGraphics& graphics) { return graphics.BadgeType == badge; };
  // Checked at each lookup and not in the constructor: both a missing and a doubled entry throw,
  // and after this the find below cannot come up empty.
  if (std::ranges::count_if(graphics_, matches) != 1)
    throw ContentError("config/event_badges.json", 0, "needs one BadgeGraphics entry for the badge " + EnumName(badge));
  return *std::ranges::find_if(graphics_, matches);
}

Sprite EventBadgesConfig::GetEventMineBadgeIcon(EventMineResource theme) const {
  const std::string name = BadgeIconName(theme);
  if (!IsDefined(theme) || !Sprite::Exists(name)) {
    QORLogger::Error("No EventBadge graphic for Event Id[{0}]", static_cast<int>(theme));
    // The empty sprite lets the caller fall back; EventMineProxyService then takes the building
    // sprite from the event's content.
    return {};
  }
  return Sprite::Named(name);
}

std::string EventBadgesConfig::GetLocalizedBadgeName(EventMineResource theme, EventBadgeType badge) const {
  if (badge == EventBadgeType::None) return EventScriptLocalization::EventBadgeName(GetLocalizedThemeName(theme));
  return EventScriptLocalization::EventBadgeNameWithType(GetLocalizedThemeName(theme), GetLocalizedName(badge));
}

std::string EventBadgesConfig::GetLocalizedBadgeText(EventMineResource theme, EventBadgeType badge,
                                                     std::optional<TimeSpan> completionTime) const {
  // With a time given, the badge plays no part in the text.
  if (completionTime) return GetLocalizedBadgeTextWithCompletionTime(theme, *completionTime);
  return EventScriptLocalization::EventBadgeText(GetLocalizedMineName(theme), GetLocalizedBadgeName(theme, badge));
}

std::string EventBadgesConfig::GetLocalizedBadgeTextWithCompletionTime(EventMineResource theme,
                                                                       TimeSpan duration) const {
  const std::string time = NumberFormatter::ConvertTimeToString(duration, TimeSuffix::d, TimeSuffix::s, 2, false);
  return EventScriptLocalization::EventBadgeTextTimed(
      GetLocalizedMineName(theme), Format("<nobr><color={0}>{1}</color></nobr>", data_.EventCompletionTimeColor, time));
}

}  // namespace lw
