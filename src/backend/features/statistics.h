#pragma once

#include <memory>
#include <set>
#include <string>

#include "backend/connections/backend_connection.h"
#include "backend/connections/login.h"
#include "engine/json/fields.h"

// The numbers that the backend keeps about every player for its leaderboards, segments and offers, and the heartbeat
// that tells it that the player is active.

namespace lw {

// The summary record. Two are equal when their JSON texts are.
struct PlayerStatisticsData {
  int HighestUnlockedMine = 0;
  int HighestUnlockedMineShaft = 0;
  int MainlandStars = 0;
  int FastestEventTime = 0;
  int ParticipationBadges = 0;
  int BronzeBadges = 0;
  int SilverBadges = 0;
  int GoldBadges = 0;
  int EliteBadges = 0;
  int CombinedBadgesValue = 0;
  double RegularIdleCash = 0;
  double IceIdleCash = 0;
  double FireIdleCash = 0;
  double DawnIdleCash = 0;
  double DuskIdleCash = 0;
  double AncientIdleCash = 0;
  int LastPurchasedEventSeasonPass = 0;
  int ImpossibleIslandMedals = 0;
  int TotalPlayTimeSeconds = 0;
  int LastAdWatchedTime = 0;  // hours since the last video
  LW_FIELDS(HighestUnlockedMine, HighestUnlockedMineShaft, MainlandStars, FastestEventTime, ParticipationBadges,
            BronzeBadges, SilverBadges, GoldBadges, EliteBadges, CombinedBadgesValue, RegularIdleCash, IceIdleCash,
            FireIdleCash, DawnIdleCash, DuskIdleCash, AncientIdleCash, LastPurchasedEventSeasonPass,
            ImpossibleIslandMedals, TotalPlayTimeSeconds, LastAdWatchedTime)

  bool operator==(const PlayerStatisticsData& other) const;
};

// The summary record that the statistics producer keeps current; null until its first.
class IPlayerStatisticsProvider {
 public:
  virtual ~IPlayerStatisticsProvider() = default;
  virtual ReadOnlyProperty<std::shared_ptr<const PlayerStatisticsData>> Statistics() const = 0;
};

class IPlayerStatisticsUpdater {
 public:
  virtual ~IPlayerStatisticsUpdater() = default;
  // A record equal to the held one is dropped.
  virtual void SetStatistics(const PlayerStatisticsData& statistics) = 0;
};

class PlayerStatisticsService final : public Implements<IPlayerStatisticsProvider, IPlayerStatisticsUpdater> {
 public:
  ReadOnlyProperty<std::shared_ptr<const PlayerStatisticsData>> Statistics() const override { return statistics_; }
  void SetStatistics(const PlayerStatisticsData& statistics) override;

 private:
  ReactiveProperty<std::shared_ptr<const PlayerStatisticsData>> statistics_;
};

struct MineStatisticsDto {
  int HighestUnlockedMineNumber = 0;
  int HighestUnlockedMineShaft = 0;
  LW_FIELDS(HighestUnlockedMineNumber, HighestUnlockedMineShaft)
};

struct EventMineStatisticsDto {
  int CurrentEventMineNumber = 0;
  int HighestEventMineShaft = 0;
  LW_FIELDS(CurrentEventMineNumber, HighestEventMineShaft)
};

// A player event of the backend's event stream.
struct PlayerEventDto {
  std::string EventName;
  LW_FIELDS(EventName)
};

class IStatisticsConnection {
 public:
  virtual ~IStatisticsConnection() = default;

  // "setPlayerLevel", "setMineStatistics", "setEventMineStatistics", "setExpeditionsCompletedDaily". A failed call
  // ends without a value.
  virtual Observable<Unit> SetPlayerLevel(int level) = 0;
  // The player event "player_executed_cloudscript", written with "writePlayerEvent".
  virtual Observable<Unit> SendHeartbeat() = 0;
  virtual Observable<Unit> SetMineStatistics(int highestUnlockedMineNumber, int highestUnlockedMineShaft) = 0;
  virtual Observable<Unit> SetEventMineStatistics(int currentEventMine, int highestEventMineShaft) = 0;
  virtual Observable<Unit> SetDailyExpeditionsCompleted(int dailyExpeditionsCompleted) = 0;
  // "updatePlayerStatistics".
  virtual Promise<Unit> UpdatePlayerStatistics(const PlayerStatisticsData& statistics) = 0;
};

class StatisticsConnection final : public Implements<AbstractBackendConnection, IStatisticsConnection> {
 public:
  LW_INJECT(StatisticsConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                 IDisposer& disposer))
      : Implements(client, analytics, logger), disposer_(disposer) {}

  Observable<Unit> SetPlayerLevel(int level) override;
  Observable<Unit> SendHeartbeat() override;
  Observable<Unit> SetMineStatistics(int highestUnlockedMineNumber, int highestUnlockedMineShaft) override;
  Observable<Unit> SetEventMineStatistics(int currentEventMine, int highestEventMineShaft) override;
  Observable<Unit> SetDailyExpeditionsCompleted(int dailyExpeditionsCompleted) override;
  Promise<Unit> UpdatePlayerStatistics(const PlayerStatisticsData& statistics) override;

 private:
  IDisposer& disposer_;
};

// The calls that ran out of time, by name: one line when a call first does, and one when it is answered in time again,
// so that a server that stays silent costs a line, not one every heartbeat.
class OverdueCalls {
 public:
  explicit OverdueCalls(ILogger& logger) : logger_(logger) {}
  void TimedOut(const std::string& call);
  void Answered(const std::string& call);

 private:
  ILogger& logger_;
  std::set<std::string> overdue_;
};

// The same calls, each failing with a time-out after 10 seconds without an answer.
class LogAndTimeoutStatisticsConnection final : public Implements<IStatisticsConnection> {
 public:
  LW_INJECT(LogAndTimeoutStatisticsConnection(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                              IDisposer& disposer))
      : connection_(client, analytics, logger, disposer), overdue_(logger), disposer_(disposer) {}

  Observable<Unit> SetPlayerLevel(int level) override;
  Observable<Unit> SendHeartbeat() override;
  Observable<Unit> SetMineStatistics(int highestUnlockedMineNumber, int highestUnlockedMineShaft) override;
  Observable<Unit> SetEventMineStatistics(int currentEventMine, int highestEventMineShaft) override;
  Observable<Unit> SetDailyExpeditionsCompleted(int dailyExpeditionsCompleted) override;
  Promise<Unit> UpdatePlayerStatistics(const PlayerStatisticsData& statistics) override;

 private:
  StatisticsConnection connection_;
  OverdueCalls overdue_;
  IDisposer& disposer_;
};

class IStatisticsBackend {
 public:
  virtual ~IStatisticsBackend() = default;

  // Each fails its stream for a value out of range, and the first and last also while nobody is logged in; the other
  // two wait for the next login.
  virtual Observable<Unit> UpdatePlayerLevel(int level) = 0;
  virtual Observable<Unit> UpdateMineStatistics(int highestUnlockedMineNumber, int highestUnlockedMineShaft) = 0;
  virtual Observable<Unit> UpdateEventMineStatistics(int currentEventMine, int highestEventMineShaft) = 0;
  virtual Observable<Unit> UpdateDailyExpeditionsCompleted(int expeditionsCompleted) = 0;
};

// Besides the calls: a heartbeat every 30 seconds while logged in, one at a time, and the summary record whenever it
// changes or the player comes online again once it has been sent, at most once in 30 seconds.
class StatisticsBackend final : public Implements<IStatisticsBackend> {
 public:
  static constexpr double HeartbeatSeconds = 30;
  static constexpr double SummaryThrottleSeconds = 30;

  LW_INJECT(StatisticsBackend(IStatisticsConnection& connection, ILoginService& login, IDisposer& disposer,
                              IPlayerStatisticsProvider& summary));

  Observable<Unit> UpdatePlayerLevel(int level) override;
  Observable<Unit> UpdateMineStatistics(int highestUnlockedMineNumber, int highestUnlockedMineShaft) override;
  Observable<Unit> UpdateEventMineStatistics(int currentEventMine, int highestEventMineShaft) override;
  Observable<Unit> UpdateDailyExpeditionsCompleted(int expeditionsCompleted) override;

 private:
  void SendHeartbeat();

  IStatisticsConnection& connection_;
  ILoginService& login_;
  IDisposer& disposer_;
  bool heartbeatOutstanding_ = false;
};

}  // namespace lw
