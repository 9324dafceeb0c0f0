/*
 * Carries the player's numbers and a regular heartbeat to the backend. A call passes a range or
 * login check in StatisticsBackend, then goes through IStatisticsConnection, where the timed
 * variant wraps the plain one and turns a long silence into a failure. The summary record takes
 * another way: the service holds the latest one in a property, and a subscription made in the
 * StatisticsBackend constructor sends it on. That constructor also starts the heartbeat, so both
 * run without a further call. One flag keeps heartbeats from overlapping, and a set of call names
 * keeps repeated time-outs from filling the log.
 */
#include "backend/features/statistics.h"

#include "backend/connections/backend_config.h"
#include "engine/json/mapping.h"
#include "engine/reactive/timers.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

bool PlayerStatisticsData::operator==(const PlayerStatisticsData& other) const {
  // A field missing from LW_FIELDS would not count here, so SetStatistics would drop a record in
  // which nothing else changed.
  return ToJsonText(*this) == ToJsonText(other);
}

void PlayerStatisticsService::SetStatistics(const PlayerStatisticsData& statistics) {
  const std::shared_ptr<const PlayerStatisticsData>& held = statistics_.Value();
  // Nothing is held before the first record, so that one is set even if all its numbers are 0.
  if (held && *held == statistics) return;
  // A new object replaces the old one instead of changing it, so a reader that still holds the
  // earlier pointer keeps a consistent record.
  statistics_.Set(std::make_shared<const PlayerStatisticsData>(statistics));
}

Observable<Unit> StatisticsConnection::SetPlayerLevel(int level) {
  // The body is the bare number, while the mine calls send a record with named fields.
  return SendRequest<Unit>("setPlayerLevel", Json(level));
}

Observable<Unit> StatisticsConnection::SendHeartbeat() {
  return SendRequest<Unit>("writePlayerEvent", PlayerEventDto{"player_executed_cloudscript"});
}

Observable<Unit> StatisticsConnection::SetMineStatistics(int highestUnlockedMineNumber, int highestUnlockedMineShaft) {
  // The fields are filled by position, and both are ints: swapping the arguments or reordering
  // MineStatisticsDto would still compile and send the numbers under the wrong names.
  return SendRequest<Unit>("setMineStatistics", MineStatisticsDto{highestUnlockedMineNumber, highestUnlockedMineShaft});
}

Observable<Unit> StatisticsConnection::SetEventMineStatistics(int currentEventMine, int highestEventMineShaft) {
  return SendRequest<Unit>("setEventMineStatistics", EventMineStatisticsDto{currentEventMine, highestEventMineShaft});
}

Observable<Unit> StatisticsConnection::SetDailyExpeditionsCompleted(int dailyExpeditionsCompleted) {
  return SendRequest<Unit>("setExpeditionsCompletedDaily", Json(dailyExpeditionsCompleted));
}

Promise<Unit> StatisticsConnection::UpdatePlayerStatistics(const PlayerStatisticsData& statistics) {
  // The request has the summary's fields, by the same names and in the same order.
  return GetRequest<Unit>(disposer_, "updatePlayerStatistics", statistics);
}

void OverdueCalls::TimedOut(const std::string& call) {
  // The insert succeeds just for a name not yet in the set. Three time-outs in a row give one
  // warning; an answer in time then removes the name, and the next time-out warns again.
  if (overdue_.insert(call).second)
    logger_.Warning(
        "{0} had no answer within {1} seconds, and is given up, as are those that follow until one is "
        "answered",
        call, static_cast<int>(BackendConfig::BackendTimeout));
}

void OverdueCalls::Answered(const std::string& call) {
  if (overdue_.erase(call) > 0) logger_.Info("{0} is answered in time again", call);
}

namespace {

// Fails with a TimeoutError unless the stream has ended within the time. A late answer is dropped; the log tells of
// the first call given up of a run of them, and of the end of that run.
template <class T>
Observable<T> EndWithin(const Observable<T>& source, OverdueCalls& overdue, std::string call) {
  constexpr double Seconds = BackendConfig::BackendTimeout;
  // The set is captured by reference and must outlive the stream; the name is copied.
  return Observable<T>::Create([source, &overdue, call](const Observer<T>& observer) {
    // Shared by the timer and the source's callbacks: whichever ends the stream first sets it, and
    // the other then does nothing.
    const auto over = std::make_shared<bool>(false);
    const auto end = [observer, over, &overdue, call](const Failure* failure) {
      // This comes before Answered, so an answer after the time-out does not count as one in time.
      // A failure that arrives in time does count, since the server was not silent.
      if (std::exchange(*over, true)) return;
      overdue.Answered(call);
      failure ? observer.OnError(*failure) : observer.OnCompleted();
    };
    // The timer starts before the source is subscribed and is not stopped when the source ends; it
    // then finds the flag set. A value does not stop it either: the source has to end within the
    // time.
    After(
        observer.Owner(), Seconds,
        [over, observer, &overdue, call] {
          if (std::exchange(*over, true)) return;
          overdue.TimedOut(call);
          observer.OnError(TimeoutError("The call timed out"));
        },
        TimeBase::Unscaled);
    source.Subscribe(
        observer.Owner(),
        [observer, over](const T& value) {
          if (!*over) observer.OnNext(value);
        },
        [end](const Failure& failure) { end(&failure); }, [end] { end(nullptr); });
  });
}

}  // namespace

Observable<Unit> LogAndTimeoutStatisticsConnection::SetPlayerLevel(int level) {
  return EndWithin(connection_.SetPlayerLevel(level), overdue_, "The call setPlayerLevel");
}

Observable<Unit> LogAndTimeoutStatisticsConnection::SendHeartbeat() {
  return EndWithin(connection_.SendHeartbeat(), overdue_, "The heartbeat");
}

Observable<Unit> LogAndTimeoutStatisticsConnection::SetMineStatistics(int highestUnlockedMineNumber,
                                                                      int highestUnlockedMineShaft) {
  return EndWithin(connection_.SetMineStatistics(highestUnlockedMineNumber, highestUnlockedMineShaft), overdue_,
                   "The call setMineStatistics");
}

Observable<Unit> LogAndTimeoutStatisticsConnection::SetEventMineStatistics(int currentEventMine,
                                                                           int highestEventMineShaft) {
  return EndWithin(connection_.SetEventMineStatistics(currentEventMine, highestEventMineShaft), overdue_,
                   "The call setEventMineStatistics");
}

Observable<Unit> LogAndTimeoutStatisticsConnection::SetDailyExpeditionsCompleted(int dailyExpeditionsCompleted) {
  return EndWithin(connection_.SetDailyExpeditionsCompleted(dailyExpeditionsCompleted), overdue_,
                   "The call setExpeditionsCompletedDaily");
}

Promise<Unit> LogAndTimeoutStatisticsConnection::UpdatePlayerStatistics(const PlayerStatisticsData& statistics) {
  // The promise has its own time-out, so this call bypasses EndWithin and leaves no trace in
  // overdue_.
  return connection_.UpdatePlayerStatistics(statistics)
      .Timeout(disposer_, BackendConfig::BackendTimeout, TimeBase::Unscaled);
}

StatisticsBackend::StatisticsBackend(IStatisticsConnection& connection, ILoginService& login, IDisposer& disposer,
                                     IPlayerStatisticsProvider& summary)
    : connection_(connection), login_(login), disposer_(disposer) {
  // A login counts from the first tick on.
  const auto ticked = std::make_shared<bool>(false);
  // The ticks keep their rhythm whatever the login does. After the first tick, a login at second
  // 45 sends a heartbeat at once, and the tick at second 60 sends the next, 15 seconds later.
  Merge(Interval(HeartbeatSeconds).AsUnit().Do([ticked] { *ticked = true; }),
        login.IsLoggedIn().AsUnit().Where([ticked] { return *ticked; }))
      .Where([this] { return login_.IsLoggedIn().Value(); })
      .Subscribe(disposer, [this] { SendHeartbeat(); });

  // Once the player has been online and logged in, every new record goes out, and the latest again at each return.
  const Observable<Unit> online = login.IsConnectedAndLoggedIn().IfTrue().AsUnit();
  online.First()
      .SelectMany([summary = summary.Statistics(), online](Unit) {
        // The held record is skipped on the summary's side because the online signal already
        // stands for it. From here on a new record also passes while the player is offline.
        return MergeAsUnit(online, summary.SkipLatestValueOnSubscribe());
      })
      .Select([summary = summary.Statistics()] { return summary.Value(); })
      .IfNotNull()
      .ThrottleSinceLast(SummaryThrottleSeconds)
      .Subscribe(disposer, [this, &disposer](const std::shared_ptr<const PlayerStatisticsData>& statistics) {
        // Nothing is sent again after a failure; the next change or return online carries the
        // record held by then.
        connection_.UpdatePlayerStatistics(*statistics).Handle(disposer, [] {});
      });
}

void StatisticsBackend::SendHeartbeat() {
  if (heartbeatOutstanding_) return;
  // Set before subscribing, because a call that ends at once would otherwise clear the flag first
  // and leave it set for good. The connection must end each heartbeat, or no further one is sent.
  heartbeatOutstanding_ = true;
  const auto done = [this] { heartbeatOutstanding_ = false; };
  // A call that the service refuses ends without a value; that too ends the heartbeat.
  connection_.SendHeartbeat().Subscribe(
      disposer_, [done] { done(); }, [done](const Failure&) { done(); }, done);
}

namespace {

Observable<Unit> Refuse(const std::string& message) {
  // The error reaches the caller through the stream, not as a C++ exception from the call.
  return Observable<Unit>::Throw(ArgumentError(message));
}

}  // namespace

Observable<Unit> StatisticsBackend::UpdatePlayerLevel(int level) {
  // The range is checked before the login, so -1 gives the argument error even when logged out.
  // Level 0 passes, and there is no upper limit.
  if (level < 0) return Refuse(Format("Level is smaller than 0. Level value: {0}", level));
  if (!login_.IsLoggedIn().Value()) return Observable<Unit>::Throw(BackendAuthenticationException());
  return connection_.SetPlayerLevel(level);
}

Observable<Unit> StatisticsBackend::UpdateMineStatistics(int highestUnlockedMineNumber, int highestUnlockedMineShaft) {
  // Both ends are allowed: 0 and 100 pass, 101 is refused.
  if (highestUnlockedMineNumber < 0 || highestUnlockedMineNumber > 100)
    return Refuse(
        Format("mine number is smaller than 0 or greater than 100. Level value: {0}", highestUnlockedMineNumber));
  if (highestUnlockedMineShaft < 0 || highestUnlockedMineShaft > 30)
    return Refuse(Format("shaft is smaller than 0 or greater than 30. Level value: {0}", highestUnlockedMineShaft));
  // The request is built with the numbers of this call, so progress made while it waits for the
  // login needs a call of its own.
  return login_.DoOnNextLogin(connection_.SetMineStatistics(highestUnlockedMineNumber, highestUnlockedMineShaft));
}

Observable<Unit> StatisticsBackend::UpdateEventMineStatistics(int currentEventMine, int highestEventMineShaft) {
  if (currentEventMine < 0 || currentEventMine > 1000)
    return Refuse(
        Format("event mine number is smaller than 0 or greater than 1000. Level value: {0}", currentEventMine));
  if (highestEventMineShaft < 0 || highestEventMineShaft > 30)
    return Refuse(Format("shaft is smaller than 0 or greater than 30. Level value: {0}", highestEventMineShaft));
  return login_.DoOnNextLogin(connection_.SetEventMineStatistics(currentEventMine, highestEventMineShaft));
}

Observable<Unit> StatisticsBackend::UpdateDailyExpeditionsCompleted(int expeditionsCompleted) {
  // The login is read at the moment of the call; nothing is kept for later, so a caller refused
  // here has to call again.
  if (!login_.IsLoggedIn().Value()) return Observable<Unit>::Throw(BackendAuthenticationException());
  return connection_.SetDailyExpeditionsCompleted(expeditionsCompleted);
}

}  // namespace lw
