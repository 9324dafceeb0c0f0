#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/event_types.h"
#include "engine/clock/date_time.h"
#include "engine/core/enum.h"

// Event mines: a mine of its own for a few days, themed, with reward tiers, announced by the backend.

namespace lw {

// The badge that a reward tier can carry. Savegames and tables store the numbers.
LW_ENUM(EventBadgeType, None = 0, Participation = 1, Bronze = 2, Silver = 3, Gold = 4, Elite = 10);

// The event that the backend names, with its times made absolute on receipt (UTC). The developer tools build one by
// hand, so every member is plain and writable.
struct EventMineDataDto {
  int EventID = 0;
  lw::EventMineResource Resource{};
  std::string AssetBundleKey;
  bool Active = false;
  DateTime StartTime;
  DateTime EndTime;
  // Event ids as the backend ranks them; none when the answer left the list out.
  std::optional<std::vector<int>> BadgeOrder;
  double Difficulty = 1;
  int RewardRotation = 0;
  int EliteBadgeTime = 0;
  EventOfferType InterstitialOfferType = EventOfferType::NoOffer;
  int SmallOfferId = 0;
  int BigOfferId = 0;
  int HugeOfferId = 0;
  int DecorationOfferId = 0;

  // "EventID: 7, Resource: Candy, ...", every field in the order above; a missing badge order shows as "null".
  std::string ToString() const;
  bool operator==(const EventMineDataDto&) const = default;
};

// The game scene of the event mine was being built, but its content could not be had: the player is in mine 1 instead.
struct EventMineContentFallbackEvent {
  int EventId = 0;
  bool TimedOut = false;  // the load stood still for too long, rather than failing
};

}  // namespace lw
