/*
 * Decides when a new play session begins and keeps the session counters in the current savegame.
 * The service reacts to scene start, pause, resume and quit, and writes through the proxy, which
 * changes the stored record and mirrors two of its counters as properties. A pause stamps the
 * session's end; the next resume measures the break from that stamp and opens a new session if it
 * was long enough. Pauses and resumes before the scene is initialized are ignored.
 */
#include "analytics/events/sessions.h"

#include "analytics/analytics_bus.h"
#include "engine/clock/clock.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_provider.h"

namespace lw {
namespace {

struct SessionStartPayload {
  static constexpr auto EventName = DataPlatformEventName::SessionStart;
};

}  // namespace

SessionSavegameProxy::SessionSavegameProxy(ISavegameProvider& savegames, IDisposer& disposer)
    : record_(std::make_shared<SessionSavegame>()) {
  // Until the first savegame arrives, calls land on the blank record made above. A later savegame
  // replaces the record and both mirrored values together.
  savegames.Savegame().IfNotNull().Subscribe(disposer, [this](const std::shared_ptr<Savegame>& savegame) {
    record_ = savegame->Session;
    overallPlayTime_.Set(record_->OverallPlayTimeTicks);
    uniqueDays_.Set(record_->UniqueDaysPlayed);
  });
}

void SessionSavegameProxy::StartNewSession() {
  record_->SessionStartTimestampTicks = Clock::UtcNow().Ticks;
  // The finished session's counted time becomes the last session's, and the new count starts at
  // zero.
  record_->LastSessionTimeTicks = std::exchange(record_->SessionTimeCountedTicks, 0);
}

void SessionSavegameProxy::RecordSessionEnd() {
  record_->SessionEndTimestampTicks = Clock::UtcNow().Ticks;
}

void SessionSavegameProxy::IncrementSessionTimeTicks(std::int64_t ticks) {
  record_->SessionTimeCountedTicks = SaturatingAdd(record_->SessionTimeCountedTicks, ticks);
  record_->OverallPlayTimeTicks = SaturatingAdd(record_->OverallPlayTimeTicks, ticks);
  overallPlayTime_.Set(record_->OverallPlayTimeTicks);
}

void SessionSavegameProxy::IncrementUniqueDaysPlayed() {
  // Counts on from the stored number, so a value set through SetUniqueDaysPlayed is replaced here.
  uniqueDays_.Set(++record_->UniqueDaysPlayed);
}

SessionService::SessionService(const SessionConfig& config, SessionSavegameProxy& session, ISavegameProvider& savegames,
                               IAnalyticsBus& analytics, IEventBus& bus, IDispatcher& dispatcher, IDisposer& disposer)
    : config_(config), session_(session), savegames_(savegames), analytics_(analytics) {
  disposer.Add(Disposable::Of(playTimer_));
  const ReadOnlyProperty<bool> hasStarted =
      bus.OnEvent<GameSceneInitializedEvent>().Select([] { return true; }).ToReadOnlyProperty(disposer, false);
  hasStarted.IfTrue().Subscribe(disposer, [this] { PrepareSessionStart(); });
  // Subscribed from the beginning, so as to come before the saver.
  dispatcher.OnApplicationPause().Subscribe(disposer, [this, hasStarted](bool paused) {
    if (hasStarted.Value()) paused ? Pause() : PrepareSessionStart();
  });
  dispatcher.OnApplicationQuit().Subscribe(disposer, [this] { session_.RecordSessionEnd(); });
}

void SessionService::PrepareSessionStart() {
  const TimeSpan period = TimeSpan::FromSeconds(config_.SessionTimerRefreshIntervalSeconds);
  Every(playTimer_, period.TotalSeconds(), [this, period] { session_.IncrementSessionTimeTicks(period.Ticks); });
  if (InactiveTime().TotalSeconds() >= config_.MinInactiveTimeForNewSessionStartSeconds) StartNewSession();
}

TimeSpan SessionService::InactiveTime() const {
  const DateTime lastActive =
      std::max(DateTime{session_.Record().SessionEndTimestampTicks}, savegames_.Current().AppQuitTimestamp.Time);
  // A clock set back since the last stamp would give a negative break, which counts as none.
  return std::max(Clock::UtcNow() - lastActive, TimeSpan{});
}

void SessionService::StartNewSession() {
  // Read first, because the next call overwrites the stored start.
  const DateTime previousStart{session_.Record().SessionStartTimestampTicks};
  session_.StartNewSession();
  analytics_.Publish(SessionStartPayload{});
  newSessionStarted_.OnNext({});
  // Dates are compared, not hours: starts at 23:50 and 00:10 UTC count as two days, while two
  // starts on one date count once.
  if (Clock::UtcNow().Date() > previousStart.Date()) session_.IncrementUniqueDaysPlayed();
}

void SessionService::Pause() {
  session_.RecordSessionEnd();
  playTimer_.Clear();
}

}  // namespace lw
