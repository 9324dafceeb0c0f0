#pragma once

#include <cstdint>

#include "engine/container/inject.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "player_services/settings/settings_interfaces.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class IDispatcher;

// Picks the latest season of the pool and follows it through its four times (game level). It re-evaluates at
// construction, at each season that the backend adds or replaces, on resume and when one of the latest season's times
// comes; the backend's removals are not followed, a season once in the pool stays there.
class EventSeasonModel final : public Implements<IEventSeasonModel> {
 public:
  LW_INJECT(EventSeasonModel(IEventSeasonPersistencePool& pool, IEventSeasonBackend& backend,
                             IEventSeasonProxyUpdater& proxy, IDispatcher& dispatcher, IDisposer& disposer));

  ReadOnlyProperty<std::int64_t> StartTimeLeftSeconds() const override { return startTimer_.TimeLeftSeconds(); }
  ReadOnlyProperty<std::int64_t> EndTimeLeftSeconds() const override { return endTimer_.TimeLeftSeconds(); }
  ReadOnlyProperty<EventSeasonState> SeasonState() const override { return seasonState_; }
  ReadOnlyProperty<IEventSeasonPersistence*> LatestEventSeason() const override { return latestEventSeason_; }

  // The state of a season at the local now: by its announcement, start, end and auto-collect time.
  static EventSeasonState GetSeasonState(const IEventSeasonPersistence& season, DateTime localNow);
  // Whole seconds from now to the time, rounded up; 0 once it has passed.
  static std::int64_t GetCountdownRemainingSeconds(DateTime localNow, DateTime time);

 private:
  void InsertReceivedSeason(const EventSeasonData& season);
  void UpdateTimers();
  void SetupTimer(DateTime localNow, DateTime time);
  void StopAllTimers();

  IEventSeasonPersistencePool& pool_;
  IEventSeasonProxyUpdater& proxy_;
  ICustomLifecycle& seasonLifecycle_;
  ReactiveProperty<EventSeasonState> seasonState_{EventSeasonState::NoSeason};
  ReactiveProperty<IEventSeasonPersistence*> latestEventSeason_{nullptr};
  CountdownTimer startTimer_;
  CountdownTimer endTimer_;
};

// The configuration of the latest season, which outlives the game scene (project level).
class EventSeasonProxyService final
    : public Implements<IEventSeasonProxy, IEventSeasonProxyUpdater, ISeasonPassPicture> {
 public:
  // Makes one season's configuration, or null when its look is not among the content.
  using ConfigurationFactory = Callback<std::shared_ptr<const IEventSeasonConfiguration>(int seasonId)>;

  LW_INJECT(EventSeasonProxyService(const IEventSeasonConfig& config, IDisposer& disposer));
  EventSeasonProxyService(ConfigurationFactory factory, IDisposer& disposer);

  ReadOnlyProperty<std::shared_ptr<const IEventSeasonConfiguration>> Config() const override { return config_; }
  void SetLatestEventSeason(const IEventSeasonPersistence* season) override;
  std::optional<Sprite> SeasonPassPicture() const override;

 private:
  ConfigurationFactory factory_;
  ReactiveProperty<std::shared_ptr<const IEventSeasonConfiguration>> config_;
};

}  // namespace lw
