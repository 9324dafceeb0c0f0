/*
 * Works out from the clock and a repeating schedule which event mine and which seasons the server
 * names at this moment. Nothing about them is stored: an index counted from the first start gives
 * each one's times, id and other values, so the same time and schedule give the same answer. Both
 * kinds take the same path, from a mode preference through the schedule to a record whose times
 * are seconds remaining from now. The result reaches the game as a field of the initial state and
 * as the answer to a call of its own.
 */
#include "standins/backend/events.h"

#include <algorithm>
#include <cctype>
#include <cmath>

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

// Read at each call, so a change of the preference counts from the next answer on. A text that
// names no mode counts as Working.
StandInEventMode Mode() {
  return ParseEnum<StandInEventMode>(Preference<std::string>("StandIn.Events").Get())
      .value_or(StandInEventMode::Working);
}

// A start that cannot be parsed falls back to 5 January 2026, so a faulty schedule still yields
// events.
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

// Null stands for no event: in the Failing mode, and before the first event is announced.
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

StandInSeasonMode SeasonMode() {
  return ParseEnum<StandInSeasonMode>(Preference<std::string>("StandIn.EventSeasons").Get())
      .value_or(StandInSeasonMode::Working);
}

// Positive for a time to come, negative for one gone by. The clamp comes before the cast because a
// double beyond the range of int has no defined conversion; 2e9 lies just below the largest int,
// 2147483647.
int SecondsFrom(DateTime now, DateTime time) {
  return static_cast<int>(std::clamp<double>(std::round((time - now).TotalSeconds()), -2e9, 2e9));
}

// What the server says in the Rubbish mode: a season without an id, one whose start comes after its end, one that no
// client has content for, and the schedule's current season, which alone can be run.
Json RubbishSeasons(const StandInSeasonSchedule& schedule, DateTime now) {
  std::vector<EventSeasonDto> seasons{{.Id = 0,
                                       .SecondsRemainingToAnnouncement = -10,
                                       .SecondsRemainingToStart = 0,
                                       .SecondsRemainingToEnd = 100,
                                       .SecondsRemainingToCollect = 200},
                                      {.Id = 2,
                                       .SecondsRemainingToAnnouncement = -10,
                                       .SecondsRemainingToStart = 300,
                                       .SecondsRemainingToEnd = 100,
                                       .SecondsRemainingToCollect = 200},
                                      {.Id = 999,
                                       .SecondsRemainingToAnnouncement = -10,
                                       .SecondsRemainingToStart = 0,
                                       .SecondsRemainingToEnd = 100,
                                       .SecondsRemainingToCollect = 200}};
  // The usable seasons come last, so a client has to get past the bad ones to find them.
  for (const EventSeasonDto& good : schedule.SeasonsAt(now)) seasons.push_back(good);
  return ToJson(GetEventSeasonsResult{.Seasons = seasons});
}

// The Failing mode gives null here, for the initial state; the call of its own refuses before it
// gets this far.
Json EventSeasons(StandInBackend& backend) {
  const auto schedule = backend.ReadSchedule<StandInSeasonSchedule>("EventSeasons");
  const DateTime now = Clock::UtcNow();
  switch (SeasonMode()) {
    case StandInSeasonMode::Failing: return Json();
    case StandInSeasonMode::Rubbish: return RubbishSeasons(schedule, now);
    case StandInSeasonMode::Working: break;
  }
  return ToJson(GetEventSeasonsResult{.Seasons = schedule.SeasonsAt(now)});
}

}  // namespace

// Counts n from zero: with 28 days between starts, season 2 begins 56 days after the first, on 2
// March 2026 for the fallback date. A cycle of zero or fewer days is taken as 28, which also keeps
// the division in SeasonsAt from dividing by zero.
DateTime StandInSeasonSchedule::Start(int n) const {
  const DateTime first = DateTime::ParseIso(First).value_or(DateTime::FromCivil(2026, 1, 5));
  return first + TimeSpan::FromDays(static_cast<double>(n) * (EveryDays > 0 ? EveryDays : 28));
}

// Names the seasons that are announced and not yet past their collection time, then the next one
// to be announced, so the list is never empty.
std::vector<EventSeasonDto> StandInSeasonSchedule::SeasonsAt(DateTime now) const {
  std::vector<EventSeasonDto> named;
  int n = 0;
  // Seasons long over are skipped by whole cycles.
  const TimeSpan every = TimeSpan::FromDays(EveryDays > 0 ? EveryDays : 28);
  // One cycle less than have passed, to start early rather than late: 100 days after the first
  // collection time, 100 / 28 gives 3 and the search begins at season 2. The check in the loop
  // drops those already over.
  if (now > Collection(0)) n = std::max<int>(0, static_cast<int>((now - Collection(0)).Ticks / every.Ticks) - 1);
  for (; Announcement(n) <= now; ++n) {
    if (Collection(n) >= now) named.push_back(Record(n, now));
  }
  // The loop stops at the first season still unannounced, and n is that season here.
  named.push_back(Record(n, now));
  return named;
}

EventSeasonDto StandInSeasonSchedule::Record(int n, DateTime now) const {
  // Ids start at 1, which leaves 0 free to mean no id.
  return {.Id = n + 1,
          .SecondsRemainingToAnnouncement = SecondsFrom(now, Announcement(n)),
          .SecondsRemainingToStart = SecondsFrom(now, Start(n)),
          .SecondsRemainingToEnd = SecondsFrom(now, End(n)),
          .SecondsRemainingToCollect = SecondsFrom(now, Collection(n))};
}

// The index changes when the next event is announced, not when it starts. With a start every 7
// days, announced 24 hours ahead, and a first start on 5 January, event 0 is named from 4 January
// and event 1 from 11 January. An event that has ended is still named until then, with negative
// seconds to its end.
std::optional<int> StandInEventSchedule::EventAt(DateTime now) const {
  const TimeSpan every = TimeSpan::FromDays(EveryDays > 0 ? EveryDays : 7);
  const DateTime firstAnnounced = FirstStart(*this) - TimeSpan::FromHours(AnnouncedHours);
  // Needed because the division rounds towards zero: an hour too early would otherwise already
  // count as event 0.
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
  // The order holds the ids of all events up to this one, so it grows by one with each event and
  // ends with the current id.
  for (int earlier = 0; earlier <= k; ++earlier) order.push_back(EventId(earlier));
  const int id = EventId(k);
  // Difficulty runs through 1, 1.25 and 1.5 and begins again, while the reward rotation alternates
  // between 1 and 2: event 4 has 1.25 and 1.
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

// Ids beyond the last known resource share its bundle, so the schedule can run on without new
// content: any id above Burger2020 gives "emburger2020".
std::string EventBundleKey(int eventId) {
  const int last = static_cast<int>(EventMineResource::Burger2020);
  std::string key = "em" + EnumName(static_cast<EventMineResource>(eventId > last ? last : eventId));
  // The cast to unsigned char is required, as tolower is undefined for negative values other than
  // EOF.
  for (char& letter : key) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return key;
}

// In the Failing mode the initial state still arrives, with a null event, while the separate call
// is refused with a 500.
void HandleEventCalls(StandInBackend& backend, StandInServerState& serverState) {
  serverState.AddInitialStateField("ActiveEvent", [&backend](const StandInRequest&) { return ActiveEvent(backend); });
  backend.Handle("getActiveEvent", [&backend](const StandInRequest&) {
    if (Mode() == StandInEventMode::Failing) throw StandInRefusal(500, "The event service is unavailable");
    return StandInReply{ActiveEvent(backend)};
  });
}

void HandleEventSeasonCalls(StandInBackend& backend, StandInServerState& serverState) {
  serverState.AddInitialStateField("EventSeasons", [&backend](const StandInRequest&) { return EventSeasons(backend); });
  backend.Handle("getEventSeasons", [&backend](const StandInRequest&) {
    if (SeasonMode() == StandInSeasonMode::Failing) throw StandInRefusal(500, "The season service is unavailable");
    return StandInReply{EventSeasons(backend)};
  });
}

}  // namespace lw
