/*
 * Turns event themes and badges into the numbers, names and texts that other code shows or
 * compares, and prints the backend's event data as one line. The functions keep no state; theme
 * texts are found through the enumerator's name, badge texts through fixed terms.
 */
#include <fmt/core.h>

#include "engine/core/errors.h"
#include "features/events/events_interfaces.h"
#include "localization/script_localization.h"

namespace lw {

EventMineResource EventMineResourceFromInt(int value) {
  // Burger2020 is the upper limit by name: a theme added with a higher number would be turned into
  // it until this line changes.
  const int last = ToInt(EventMineResource::Burger2020);
  return static_cast<EventMineResource>(value > last ? last : value);
}

std::string EventMineResourceName(EventMineResource theme) {
  return EnumName(theme);
}

// The key is built from the enumerator's name, so renaming a theme also changes which text is
// looked up.
std::string GetLocalizedThemeName(EventMineResource theme) {
  return EventScriptLocalization::EventBadgesNames(EventMineResourceName(theme));
}

std::string GetLocalizedMineName(EventMineResource theme) {
  return EventScriptLocalization::EventMineNames(EventMineResourceName(theme));
}

int GetBadgeWeight(EventBadgeType badge) {
  switch (badge) {
    case EventBadgeType::None: return 0;
    case EventBadgeType::Participation: return 1;
    case EventBadgeType::Bronze: return 2;
    case EventBadgeType::Silver: return 3;
    case EventBadgeType::Gold: return 4;
    // The stored number of Elite is 10, so weights cannot be had by casting the badge.
    case EventBadgeType::Elite: return 5;
  }
  // Reached by a number cast to the enum without an enumerator, such as 7.
  throw ArgumentOutOfRangeError(fmt::format("badgeType: {} is no badge", static_cast<int>(badge)));
}

std::string GetLocalizedName(EventBadgeType badge) {
  switch (badge) {
    case EventBadgeType::None: return "";
    case EventBadgeType::Participation: return Term{"Participation Badge"}();
    case EventBadgeType::Bronze: return Term{"Bronze Badge"}();
    case EventBadgeType::Silver: return Term{"Silver Badge"}();
    case EventBadgeType::Gold: return Term{"Gold Badge"}();
    case EventBadgeType::Elite: return Term{"Elite"}();
  }
  throw ArgumentOutOfRangeError(fmt::format("eventBadgeType: {} is no badge", static_cast<int>(badge)));
}

std::optional<EventBadgeType> BadgeForTier(const EventBadgeTiers& tiers, int tier) {
  // With None at -1 and Bronze at 3, tier 3 gives Bronze and tier 4 gives nothing, but tier -1
  // gives None as a badge, not an empty result.
  for (const auto& [badge, badgeTier] : tiers) {
    if (badgeTier == tier) return badge;
  }
  return std::nullopt;
}

std::string EventMineDataDto::ToString() const {
  // Keeps a list that was left out ("null") apart from an empty one ("[]").
  std::string order = "null";
  if (BadgeOrder) {
    order = "[";
    for (size_t i = 0; i < BadgeOrder->size(); ++i) order += (i ? ", " : "") + std::to_string((*BadgeOrder)[i]);
    order += "]";
  }
  // Placeholders are filled by position, so a new field needs its label and its argument at the
  // same place.
  return fmt::format(
      "EventID: {}, Resource: {}, AssetBundleKey: {}, Active: {}, StartTime: {}, EndTime: {}, BadgeOrder: {}, "
      "Difficulty: {}, RewardRotation: {}, EliteBadgeTime: {}, InterstitialOfferType: {}, SmallOfferId: {}, "
      "BigOfferId: {}, HugeOfferId: {}, DecorationOfferId: {}",
      EventID, EnumName(Resource), AssetBundleKey, Active ? "True" : "False", StartTime.ToIso(), EndTime.ToIso(), order,
      Difficulty, RewardRotation, EliteBadgeTime, EnumName(InterstitialOfferType), SmallOfferId, BigOfferId,
      HugeOfferId, DecorationOfferId);
}

}  // namespace lw
