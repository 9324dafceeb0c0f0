/*
 * Brings season schedules from the backend into one observable collection. They arrive either
 * through the server state, which is followed from Initialize on, or through a direct request, and
 * both ways run the sanitizer before UpdateSeasons. There the remaining seconds become local
 * times, and the result is merged into the collection by season id, so an update is a full
 * replacement of the schedule and not an addition to it.
 */
#include "features/events/seasons/season_backend.h"

#include <algorithm>

#include "engine/clock/clock.h"
#include "framework/platform/build_info.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {

Observable<GetEventSeasonsResult> EventSeasonConnection::GetEventSeasons() {
  return SendRequest<GetEventSeasonsResult>("getEventSeasons",
                                            GetEventSeasonsRequest{.ClientVersion = build_.Version()});
}

GetEventSeasonsResult EventSeasonSanitizer::Sanitize(GetEventSeasonsResult result) const {
  // An answer without a list becomes an empty list, which UpdateSeasons then treats as no seasons
  // and clears the collection.
  if (!result.Seasons) return GetEventSeasonsResult{.Seasons = std::vector<EventSeasonDto>{}};
  return GetEventSeasonsResult{.Seasons = Sanitize(*result.Seasons)};
}

std::vector<EventSeasonDto> EventSeasonSanitizer::Sanitize(const std::vector<EventSeasonDto>& seasons) const {
  std::vector<EventSeasonDto> kept;
  for (const EventSeasonDto& season : seasons) {
    if (!ContainsRequiredInformation(season)) {
      LeaveOut(season, "whose id or times are no season's");
    } else if (!IsSupportedByThisClient(season)) {
      LeaveOut(season, "which this client has no premium rewards or look for");
    } else {
      kept.push_back(season);
    }
  }
  return kept;
}

bool EventSeasonSanitizer::ContainsRequiredInformation(const EventSeasonDto& season) {
  // The seconds may be negative, since only their order counts: -100, -50, 10, 20 is a running
  // season and passes. Announcement and start may coincide, but a start equal to the end fails.
  return season.Id != 0 && season.SecondsRemainingToAnnouncement <= season.SecondsRemainingToStart &&
         season.SecondsRemainingToStart < season.SecondsRemainingToEnd &&
         season.SecondsRemainingToEnd < season.SecondsRemainingToCollect;
}

bool EventSeasonSanitizer::IsSupportedByThisClient(const EventSeasonDto& season) const {
  // Held in a local so that the search and end() refer to the same vector.
  const std::vector<int> supported = rewards_.SupportedSeasonIds();
  return std::ranges::find(supported, season.Id) != supported.end() && bundles_.HasBundleConfig(season.Id);
}

void EventSeasonSanitizer::LeaveOut(const EventSeasonDto& season, const char* reason) const {
  // The reason is part of the key, so a season dropped first for its times and later for lack of
  // support is logged once for each.
  std::string key = Format("{0}/{1}", season.Id, reason);
  if (std::ranges::find(logged_, key) != logged_.end()) return;
  logged_.push_back(std::move(key));
  logger_.Warning("Left out event season {0}, {1}", season.Id, reason);
}

EventSeasonBackend::EventSeasonBackend(IInitialServerState& server, IEventSeasonConnection& connection,
                                       const ISanitizer<GetEventSeasonsResult>& sanitizer, IDisposer& disposer)
    : server_(server), connection_(connection), sanitizer_(sanitizer), disposer_(disposer) {}

void EventSeasonBackend::Initialize() {
  // Every answer of the server state carries its own schedule, so an unchanged one is applied again.
  server_.EventSeasons()
      .Where([](const std::optional<GetEventSeasonsResult>& result) { return result.has_value(); })
      .Subscribe(disposer_, [this](const std::optional<GetEventSeasonsResult>& result) {
        // The filter above lets only filled optionals through, which the dereference relies on.
        UpdateSeasons(sanitizer_.Sanitize(*result));
      });
}

Promise<Unit> EventSeasonBackend::RequestCurrentSeasons() {
  return Promise<Unit>::Create([this](const auto& promise) {
    connection_.GetEventSeasons().First().Subscribe(
        disposer_,
        [this, promise](const GetEventSeasonsResult& result) {
          // The collection is updated before the promise resolves, so whoever waits on it finds
          // the new seasons. A failed request rejects the promise and leaves the collection as it
          // was.
          UpdateSeasons(sanitizer_.Sanitize(result));
          promise.Resolve(Unit{});
        },
        [promise](const Failure& failure) { promise.Reject(failure); });
  });
}

// All four times start from the same localNow. With 12:00 and 3600 seconds to the start, StartTime
// is 13:00; negative seconds give a time already past.
EventSeasonData EventSeasonBackend::CreateEventSeasonData(const EventSeasonDto& season, DateTime localNow) {
  const auto after = [localNow](int seconds) { return localNow + TimeSpan::FromSeconds(seconds); };
  return {.Id = season.Id,
          .AnnouncementTime = after(season.SecondsRemainingToAnnouncement),
          .StartTime = after(season.SecondsRemainingToStart),
          .EndTime = after(season.SecondsRemainingToEnd),
          .AutoCollectTime = after(season.SecondsRemainingToCollect)};
}

void EventSeasonBackend::UpdateSeasons(const GetEventSeasonsResult& result) {
  std::vector<EventSeasonData> next;
  for (const EventSeasonDto& season : result.Seasons.value_or(std::vector<EventSeasonDto>{}))
    next.push_back(CreateEventSeasonData(season, Clock::LocalNow()));
  const auto inNext = [&next](int id) {
    return std::ranges::any_of(next, [id](const EventSeasonData& season) { return season.Id == id; });
  };
  // Runs backwards because RemoveAt shifts the later items down. With seasons 3, 4, 5 held and 4,
  // 6 arriving, 5 and then 3 go, 4 is replaced in place and 6 is added at the end.
  for (int index = seasons_.Count() - 1; index >= 0; --index) {
    if (!inNext(seasons_[index].Id)) seasons_.RemoveAt(index);
  }
  for (const EventSeasonData& season : next) {
    const auto& current = seasons_.Items();
    // Searched anew for each season, because the previous pass may have added one. A repeated id
    // thus replaces its earlier entry instead of appearing twice.
    const auto found = std::ranges::find(current, season.Id, &EventSeasonData::Id);
    if (found != current.end()) {
      seasons_.Replace(static_cast<int>(found - current.begin()), season);
    } else {
      seasons_.Add(season);
    }
  }
}

}  // namespace lw
