/*
 * Turns the four times of the pool's current season into a state, two countdowns and wake-ups.
 * Backend additions and replacements go into the pool first, and UpdateTimers then reads the
 * season back from there; resume and the wake-ups enter at UpdateTimers too. The same pass hands
 * the season to the proxy, where EventSeasonProxyService has its configuration made.
 */
#include "features/events/seasons/season_model.h"

#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "features/events/seasons/season_configuration.h"
#include "framework/events/dispatcher.h"

namespace lw {

EventSeasonModel::EventSeasonModel(IEventSeasonPersistencePool& pool, IEventSeasonBackend& backend,
                                   IEventSeasonProxyUpdater& proxy, IDispatcher& dispatcher, IDisposer& disposer)
    : pool_(pool),
      proxy_(proxy),
      seasonLifecycle_(CustomLifecycle::Create(disposer)),
      startTimer_(disposer),
      endTimer_(disposer) {
  disposer.OnDisposal([state = seasonState_, latest = latestEventSeason_] {
    state.Dispose();
    latest.Dispose();
  });
  const ReadOnlyCollection<EventSeasonData> seasons = backend.Seasons();
  seasons.ObserveAdd().Subscribe(
      disposer, [this](const CollectionItem<EventSeasonData>& added) { InsertReceivedSeason(added.Value); });
  seasons.ObserveReplace().Subscribe(disposer, [this](const CollectionReplace<EventSeasonData>& replaced) {
    InsertReceivedSeason(replaced.NewValue);
  });
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { UpdateTimers(); });
  // The seasons already there go into the pool without a pass each; one UpdateTimers after the
  // loop serves them all.
  for (const EventSeasonData& season : seasons) pool_.InsertSeason(season);
  UpdateTimers();
}

void EventSeasonModel::InsertReceivedSeason(const EventSeasonData& season) {
  pool_.InsertSeason(season);
  UpdateTimers();
}

void EventSeasonModel::UpdateTimers() {
  // Ends the wake-ups of the previous pass, which would otherwise pile up next to the new ones.
  seasonLifecycle_.Reset();
  IEventSeasonPersistence* latest = pool_.GetLatestSeason();
  // Set ahead of the state and the countdowns, because the end reminder of
  // EventSeasonInterstitialModel reads LatestEventSeason while it reacts to those.
  latestEventSeason_.Set(latest);
  proxy_.SetLatestEventSeason(latest);
  if (!latest) {
    StopAllTimers();
    return;
  }
  const DateTime now = Clock::LocalNow();
  seasonState_.Set(GetSeasonState(*latest, now));
  startTimer_.Start(GetCountdownRemainingSeconds(now, latest->StartTime().Value()));
  endTimer_.Start(GetCountdownRemainingSeconds(now, latest->EndTime().Value()));
  for (const DateTime time : {latest->AnnouncementTime().Value(), latest->StartTime().Value(),
                              latest->EndTime().Value(), latest->AutoCollectTime().Value()}) {
    SetupTimer(now, time);
  }
}

// One re-evaluation at each of the season's times still to come. The auto-collect instant itself still belongs to
// the season, so that one waits a tick longer.
void EventSeasonModel::SetupTimer(DateTime localNow, DateTime time) {
  // A time equal to now still gets its wake-up, one tick ahead; once the clock is beyond it, it is
  // not scheduled again.
  if (time < localNow) return;
  const TimeSpan wait = time - localNow + TimeSpan{1};
  After(seasonLifecycle_, wait.TotalSeconds(), [this] { UpdateTimers(); });
}

void EventSeasonModel::StopAllTimers() {
  seasonState_.Set(EventSeasonState::NoSeason);
  startTimer_.Stop();
  endTimer_.Stop();
}

EventSeasonState EventSeasonModel::GetSeasonState(const IEventSeasonPersistence& season, DateTime localNow) {
  // Tested from the last time back to the first, so the times must ascend, and each instant
  // belongs to the phase it opens. With days 1, 3, 10 and 12, day 10 gives SeasonFinished and day
  // 12 NoSeason.
  if (localNow >= season.AutoCollectTime().Value()) return EventSeasonState::NoSeason;
  if (localNow >= season.EndTime().Value()) return EventSeasonState::SeasonFinished;
  if (localNow >= season.StartTime().Value()) return EventSeasonState::SeasonActive;
  if (localNow >= season.AnnouncementTime().Value()) return EventSeasonState::Announcement;
  return EventSeasonState::NoSeason;
}

std::int64_t EventSeasonModel::GetCountdownRemainingSeconds(DateTime localNow, DateTime time) {
  if (time <= localNow) return 0;
  const std::int64_t ticks = (time - localNow).Ticks;
  // Rounds up: one tick left gives 1, exactly 2 seconds give 2, and 2 seconds and a tick give 3.
  return (ticks + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond;
}

// The factory keeps a reference to config, which must therefore outlive the service.
EventSeasonProxyService::EventSeasonProxyService(const IEventSeasonConfig& config, IDisposer& disposer)
    : EventSeasonProxyService([&config](int seasonId) { return LoadEventSeasonConfiguration(config, seasonId); },
                              disposer) {}

EventSeasonProxyService::EventSeasonProxyService(ConfigurationFactory factory, IDisposer& disposer)
    : factory_(std::move(factory)), config_(nullptr) {
  disposer.OnDisposal([config = config_] { config.Dispose(); });
}

std::optional<Sprite> EventSeasonProxyService::SeasonPassPicture() const {
  if (const auto& config = config_.Value()) return config->GetCurrencySprite(true);
  return std::nullopt;
}

void EventSeasonProxyService::SetLatestEventSeason(const IEventSeasonPersistence* season) {
  if (!season) {
    config_.Set(nullptr);
    return;
  }
  // Notifies on each pass that has a season, even for the same id, so subscribers must bear
  // repeats.
  config_.SetValueAndForceNotify(factory_(season->SeasonId()));
}

}  // namespace lw
