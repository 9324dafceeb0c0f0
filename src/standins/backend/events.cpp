#include "standins/backend/events.h"

#include <cctype>

#include "domain/event_types.h"
#include "engine/clock/clock.h"
#include "standins/backend/server_state.h"
#include "standins/backend/standin_backend.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// The offers that every event carries, as the shop's catalogue lists them.
constexpr int SmallOfferId = 80001, BigOfferId = 80002, HugeOfferId = 80003, DecorationOfferId = 80004;
constexpr int EliteBadgeSeconds = 2 * 24 * 3600;

StandInEventMode Mode() {
  return ParseEnum<StandInEventMode>(Preference<std::string>("StandIn.Events").Get())
      .value_or(StandInEventMode::Working);
}

DateTime FirstStart(const StandInEventSchedule& schedule) {
  return DateTime::ParseIso(schedule.First).value_or(DateTime::FromCivil(2026, 1, 5));
}

// What the server says in the Rubbish mode: an event whose prices would be negative and whose start is no time.
Json RubbishEvent() {
  return Json::Object({{"EventId", 999},
                       {"Resource", 999},
                       {"AssetBundleKey", "../../savegame.json"},
                       {"SecondsRemainingToStart", 1e300},
                       {"SecondsRemainingToEnd", -1e300},
                       {"Difficulty", -3},
                       {"BadgeOrder", Json::Array({999})}});
}

Json ActiveEvent(StandInBackend& backend) {
  switch (Mode()) {
    case StandInEventMode::Failing: return Json();
    case StandInEventMode::Rubbish: return RubbishEvent();
    case StandInEventMode::Working: break;
  }
  const auto schedule = backend.ReadSchedule<StandInEventSchedule>("EventMines");
  const DateTime now = Clock::UtcNow();
  const std::optional<int> k = schedule.EventAt(now);
  return k ? ToJson(schedule.Record(*k, now)) : Json();
}

}  // namespace

std::optional<int> StandInEventSchedule::EventAt(DateTime now) const {
  const TimeSpan every = TimeSpan::FromDays(EveryDays > 0 ? EveryDays : 7);
  const DateTime firstAnnounced = FirstStart(*this) - TimeSpan::FromHours(AnnouncedHours);
  if (now < firstAnnounced) return std::nullopt;
  return static_cast<int>((now - firstAnnounced).Ticks / every.Ticks);
}

DateTime StandInEventSchedule::Start(int k) const {
  return FirstStart(*this) + TimeSpan::FromDays(static_cast<double>(k) * (EveryDays > 0 ? EveryDays : 7));
}

DateTime StandInEventSchedule::End(int k) const {
  return Start(k) + TimeSpan::FromDays(Days);
}

GetActiveEventResult StandInEventSchedule::Record(int k, DateTime now) const {
  std::vector<int> order;
  for (int earlier = 0; earlier <= k; ++earlier) order.push_back(EventId(earlier));
  const int id = EventId(k);
  return {.EventId = id,
          .Resource = id,
          .AssetBundleKey = EventBundleKey(id),
          .SecondsRemainingToStart = std::round((Start(k) - now).TotalSeconds()),
          .SecondsRemainingToEnd = std::round((End(k) - now).TotalSeconds()),
          .BadgeOrder = order,
          .Difficulty = 1 + 0.25 * (k % 3),
          .RewardRotation = 1 + k % 2,
          .EliteBadgeTime = EliteBadgeSeconds,
          .InterstitialOfferType = static_cast<int>(EventOfferType::SmallOffer),
          .SmallOfferId = SmallOfferId,
          .BigOfferId = BigOfferId,
          .HugeOfferId = HugeOfferId,
          .DecorationOfferId = DecorationOfferId};
}

std::string EventBundleKey(int eventId) {
  const int last = static_cast<int>(EventMineResource::Burger2020);
  std::string key = "em" + EnumName(static_cast<EventMineResource>(eventId > last ? last : eventId));
  for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return key;
}

void HandleEventCalls(StandInBackend& backend, StandInServerState& serverState) {
  serverState.AddInitialStateField("ActiveEvent", [&backend](const StandInRequest&) { return ActiveEvent(backend); });
  backend.Handle("getActiveEvent", [&backend](const StandInRequest&) {
    if (Mode() == StandInEventMode::Failing) throw StandInRefusal(500, "The event service is unavailable");
    return StandInReply{ActiveEvent(backend)};
  });
}

}  // namespace lw
