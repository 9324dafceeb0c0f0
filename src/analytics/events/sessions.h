#pragma once

#include <memory>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

// A session is a stretch of play that a long enough break separates from the one before.
namespace lw {

class IAnalyticsBus;
class IDispatcher;
class IEventBus;
class ISavegameProvider;
struct SessionSavegame;

// content/config/session.json
struct SessionConfig {
  int MinInactiveTimeForNewSessionStartSeconds = 0;
  int SessionTimerRefreshIntervalSeconds = 0;
  LW_FIELDS(MinInactiveTimeForNewSessionStartSeconds, SessionTimerRefreshIntervalSeconds)
};

// The counters of whichever savegame is current.
class ISessionSavegameProxy {
 public:
  virtual ~ISessionSavegameProxy() = default;

  virtual ReadOnlyProperty<std::int64_t> OverallPlayTimeTicks() const = 0;
  // The number of UTC dates on which a session has started.
  virtual ReadOnlyProperty<int> UniqueDaysPlayed() const = 0;
};

// For the developer tools. The stored count stays as it is.
class ICheatSessionSavegamePersistence {
 public:
  virtual ~ICheatSessionSavegamePersistence() = default;
  virtual void SetUniqueDaysPlayed(int days) = 0;
};

class SessionSavegameProxy final : public Implements<ISessionSavegameProxy, ICheatSessionSavegamePersistence> {
 public:
  LW_INJECT(SessionSavegameProxy(ISavegameProvider& savegames, IDisposer& disposer));

  ReadOnlyProperty<std::int64_t> OverallPlayTimeTicks() const override { return overallPlayTime_; }
  ReadOnlyProperty<int> UniqueDaysPlayed() const override { return uniqueDays_; }
  void SetUniqueDaysPlayed(int days) override { uniqueDays_.Set(days); }

  // For the session service. A session's start and end are the present time.
  const SessionSavegame& Record() const { return *record_; }
  void StartNewSession();
  void RecordSessionEnd();
  void IncrementSessionTimeTicks(std::int64_t ticks);
  void IncrementUniqueDaysPlayed();

 private:
  std::shared_ptr<SessionSavegame> record_;
  ReactiveProperty<std::int64_t> overallPlayTime_;
  ReactiveProperty<int> uniqueDays_;
};

class ISessionService {
 public:
  virtual ~ISessionService() = default;
  virtual Observable<Unit> NewSessionStarted() const = 0;
};

// Looks for a break when the game first becomes playable, and at each return from the background. Play time is counted
// in whole periods, in the foreground.
class SessionService final : public Implements<ISessionService> {
 public:
  LW_INJECT(SessionService(const SessionConfig& config, SessionSavegameProxy& session, ISavegameProvider& savegames,
                           IAnalyticsBus& analytics, IEventBus& bus, IDispatcher& dispatcher, IDisposer& disposer));

  Observable<Unit> NewSessionStarted() const override { return newSessionStarted_; }

 private:
  void PrepareSessionStart();
  TimeSpan InactiveTime() const;
  void StartNewSession();
  void Pause();

  const SessionConfig& config_;
  SessionSavegameProxy& session_;
  ISavegameProvider& savegames_;
  IAnalyticsBus& analytics_;
  Subject<> newSessionStarted_;
  SerialDisposable playTimer_;
};

}  // namespace lw
