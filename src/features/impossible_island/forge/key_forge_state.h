#pragma once

#include <memory>
#include <string>

#include "analytics/analytics_bus.h"
#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "features/impossible_island/forge/key_forge_calls.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class IDispatcher;
class IEventBus;
class IInitialServerState;
class IServerStateRequests;
class ILogger;
class ITransactionHandlerService;
class KeyCurrencyPersistence;
struct GeneralTutorialPersistence;

LW_ENUM(ForgingProcessState, Start = 0, Cancel = 1, Finish = 2);

// What the data platform hears of each start, cancel and finish.
struct KeyForgeStatePayload {
  static constexpr auto EventName = DataEventName::KeyForgeStateChanged;
  std::string KeyResourceType;
  std::string ForgingState;
  LW_FIELDS(KeyResourceType, ForgingState)
};

class KeyForgeAnalyticsService final {
 public:
  LW_INJECT(KeyForgeAnalyticsService(IAnalyticsBus& analytics)) : analytics_(analytics) {}
  void UpdateKeyForgeState(KeyResourceType keyType, ForgingProcessState state);

 private:
  IAnalyticsBus& analytics_;
};

// Which states of the server this game can show, and what they become before they are applied.
class KeyForgeSanitizer final {
 public:
  // A process of a key kind that this game does not know.
  static bool IsNotSupportedByThisClientVersion(const ForgingStateDto& state);
  // The state as it is stored: the remaining time in whole seconds, bounded so that an end time can be told.
  static std::int64_t RemainingWholeSeconds(const ForgingProcessDto& process);
  // The whole duration, at least a second and at least what remains, so that the progress is a fraction; at most the
  // bound of the remaining time.
  static std::int64_t TotalSeconds(const ForgingProcessDto& process);
  // A count of keys as the game holds it: from 0 to MaxKeys.
  static constexpr int MaxKeys = 999'999;
  static int Keys(int count) { return count < 0 ? 0 : count > MaxKeys ? MaxKeys : count; }
};

class KeyForgeErrorService final : public Implements<IKeyForgeErrorService> {
 public:
  LW_INJECT(KeyForgeErrorService(IEventBus& bus)) : bus_(bus) {}
  void ForgingContentNotSupportedByThisClient() override;

 private:
  IEventBus& bus_;
};

// The key being forged: counts down to the stored end time, again after every answer and every return from a pause.
// A cancel or finish that fails asks for the server's state anew, since its answer may be what was lost.
class ForgingProcessModel final : public Implements<IForgingProcessModel> {
 public:
  LW_INJECT(ForgingProcessModel(IForgingProcessPersistence& process, IKeyForgeServerStateUpdater& updater,
                                IKeyForgeBackend& backend, IServerStateRequests& server, IDispatcher& dispatcher,
                                KeyForgeAnalyticsService& analytics, ITransactionHandlerService& transactions,
                                IDisposer& disposer));

  ReadOnlyProperty<KeyResourceType> KeyType() const override { return process_.KeyType(); }
  ReadOnlyProperty<std::int64_t> TotalDurationInSeconds() const override { return process_.TotalDurationInSeconds(); }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return countdown_->TimeLeftSeconds(); }
  Observable<Unit> OnSpeedUp() const override { return onSpeedUp_; }
  Observable<Unit> OnFinish() const override { return onFinish_; }
  Promise<> SpeedUp(std::int64_t reductionInSeconds) override;
  Promise<> Cancel() override;
  Promise<> Finish() override;

 private:
  void ResetTimer();
  void SendForgingEvent(KeyResourceType keyType, ForgingProcessState state);

  IForgingProcessPersistence& process_;
  IKeyForgeServerStateUpdater& updater_;
  IKeyForgeBackend& backend_;
  IServerStateRequests& server_;
  KeyForgeAnalyticsService& analytics_;
  ITransactionHandlerService& transactions_;
  IDisposer& disposer_;
  std::unique_ptr<CountdownTimer> countdown_;
  Subject<> onSpeedUp_;
  Subject<> onFinish_;
};

// The game's mirror of the forge on the server (savegame level). It follows every forge state that the server sends,
// with the initial state and as the answer of each call, and changes nothing by itself. A start that fails asks for
// the server's state anew, since its answer may be what was lost.
class KeyForgeServerStateModel final : public Implements<IKeyForgeServerState, IKeyForgeServerStateUpdater> {
 public:
  LW_INJECT(KeyForgeServerStateModel(
      IKeyForgePersistence& persistence, KeyCurrencyPersistence& keys, IKeyForgeBackend& backend,
      Factory<ForgingProcessModel(IForgingProcessPersistence&, IKeyForgeServerStateUpdater&)> processes,
      KeyForgeAnalyticsService& analytics, GeneralTutorialPersistence& tutorial, IInitialServerState& server,
      IServerStateRequests& requests, ILogger& logger, IDisposer& disposer));

  ReadOnlyProperty<std::optional<IForgingProcessModel*>> RunningProcess() const override { return process_; }
  Promise<> StartForgingProcess(KeyResourceType keyType, std::int64_t totalDurationInSeconds) override;
  ReadOnlyProperty<bool> CanBeAccessedByThisClient() const override { return canBeAccessed_; }
  Promise<> ConsumeKeys(int bronzeKeys, int silverKeys, int goldKeys) override;
  Observable<bool> ShouldShowKeyForgeNotification() const override;
  void VisitedKeyForgePanel() override;

  void UpdateState(const ForgingStateDto& state) override;

 private:
  KeyCurrencyPersistence& keys_;
  IKeyForgePersistence& persistence_;
  IKeyForgeBackend& backend_;
  IServerStateRequests& requests_;
  KeyForgeAnalyticsService& analytics_;
  GeneralTutorialPersistence& tutorial_;
  ILogger& logger_;
  IDisposer& disposer_;
  ReactiveProperty<bool> canBeAccessed_{true};
  ReactiveProperty<std::optional<IForgingProcessModel*>> process_;
};

}  // namespace lw
