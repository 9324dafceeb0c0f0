#include "features/impossible_island/forge/key_forge_state.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "analytics/analytics_bus.h"
#include "analytics/analytics_context.h"
#include "analytics/transactions.h"
#include "backend/features/server_state_interfaces.h"
#include "domain/transaction_types.h"
#include "engine/clock/clock.h"
#include "features/impossible_island/forge/key_persistence.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "tutorial_flags/tutorial_persistence.h"
#include "utility/logging/logger.h"

namespace lw {

void KeyForgeAnalyticsService::UpdateKeyForgeState(KeyResourceType keyType, ForgingProcessState state) {
  analytics_.Publish(KeyForgeStatePayload{EnumName(keyType), EnumName(state)});
}

bool KeyForgeSanitizer::IsNotSupportedByThisClientVersion(const ForgingStateDto& state) {
  return state.RunningProcess && !IsKnownKeyType(state.RunningProcess->KeyType);
}

namespace {

// A hundred years either way: an end that a clock can still hold.
constexpr std::int64_t BoundSeconds = 100LL * 366 * 24 * 3600;

// A call that failed may have been carried out all the same, its answer lost on the way, or the server may have
// refused it for a state that the game does not know yet. Either way the stored state may no longer be the server's:
// asking for it at once shows the truth within seconds, not at the next trigger minutes later. Offline, nothing is
// asked.
Promise<> AskingAgainIfItFails(const Promise<>& call, IServerStateRequests& server, IDisposer& owner) {
  call.Then(
      owner, [] {}, [&server](const Failure&) { server.AskAgain(); });
  return call;
}

}  // namespace

std::int64_t KeyForgeSanitizer::RemainingWholeSeconds(const ForgingProcessDto& process) {
  constexpr double Bound = BoundSeconds;
  if (!std::isfinite(process.RemainingSeconds)) return 0;
  return static_cast<std::int64_t>(std::clamp(std::trunc(process.RemainingSeconds), -Bound, Bound));
}

std::int64_t KeyForgeSanitizer::TotalSeconds(const ForgingProcessDto& process) {
  const std::int64_t least = std::max<std::int64_t>(1, RemainingWholeSeconds(process));
  return std::clamp(process.TotalDurationInSeconds, least, std::max(least, BoundSeconds));
}

// The forge's own words: the cloud savegame has nothing to do with a key kind that this version lacks.
void KeyForgeErrorService::ForgingContentNotSupportedByThisClient() {
  bus_.Publish(
      AlertEvent{ScriptLocalization::KeyForgeUnknownKeyHeadline(), ScriptLocalization::KeyForgeUnknownKeyBody()});
}

ForgingProcessModel::ForgingProcessModel(IForgingProcessPersistence& process, IKeyForgeServerStateUpdater& updater,
                                         IKeyForgeBackend& backend, IServerStateRequests& server,
                                         IDispatcher& dispatcher, KeyForgeAnalyticsService& analytics,
                                         ITransactionHandlerService& transactions, IDisposer& disposer)
    : process_(process),
      updater_(updater),
      backend_(backend),
      server_(server),
      analytics_(analytics),
      transactions_(transactions),
      disposer_(disposer),
      countdown_(std::make_unique<CountdownTimer>(disposer)) {
  process_.EndTime().Subscribe(disposer, [this] { ResetTimer(); });
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { ResetTimer(); });
}

void ForgingProcessModel::ResetTimer() {
  const std::int64_t seconds = (process_.EndTime().Value() - Clock::UtcNow()).WholeSeconds();
  // In place: a moved end (a speed-up) must not pass through 0, which reads as a finished key.
  if (seconds < 1) {
    countdown_->Stop();
  } else {
    countdown_->Update(seconds);
  }
}

Promise<> ForgingProcessModel::SpeedUp(std::int64_t reductionInSeconds) {
  return backend_.SpeedUpForgingProcess(reductionInSeconds).ThenSelect(disposer_, [this](const ForgingStateDto& state) {
    onSpeedUp_.OnNext();
    updater_.UpdateState(state);
    return Unit{};
  });
}

Promise<> ForgingProcessModel::Cancel() {
  const KeyResourceType keyType = KeyType().Value();
  const Promise<> cancelled =
      backend_.CancelForgingProcess().ThenSelect(disposer_, [this, keyType](const ForgingStateDto& state) {
        updater_.UpdateState(state);
        SendForgingEvent(keyType, ForgingProcessState::Cancel);
        return Unit{};
      });
  return AskingAgainIfItFails(cancelled, server_, disposer_);
}

Promise<> ForgingProcessModel::Finish() {
  const KeyResourceType keyType = KeyType().Value();
  const Promise<> finished =
      backend_.FinishForgingProcess().ThenSelect(disposer_, [this, keyType](const ForgingStateDto& state) {
        onFinish_.OnNext();
        updater_.UpdateState(state);
        SendForgingEvent(keyType, ForgingProcessState::Finish);
        return Unit{};
      });
  return AskingAgainIfItFails(finished, server_, disposer_);
}

void ForgingProcessModel::SendForgingEvent(KeyResourceType keyType, ForgingProcessState state) {
  analytics_.UpdateKeyForgeState(keyType, state);
  if (state != ForgingProcessState::Finish) return;
  const TransactionData key{.Amount = 1,
                            .Type = EnumName(AnalyticsContextTypes::Key),
                            .Context = AnalyticsContextGenerator::ForgedKey(EnumName(keyType))};
  transactions_.OnTransactionBatch(TransactionSource::CollectKey, {}, {key}, std::nullopt);
}

KeyForgeServerStateModel::KeyForgeServerStateModel(
    IKeyForgePersistence& persistence, KeyCurrencyPersistence& keys, IKeyForgeBackend& backend,
    Factory<ForgingProcessModel(IForgingProcessPersistence&, IKeyForgeServerStateUpdater&)> processes,
    KeyForgeAnalyticsService& analytics, GeneralTutorialPersistence& tutorial, IInitialServerState& server,
    IServerStateRequests& requests, ILogger& logger, IDisposer& disposer)
    : keys_(keys),
      persistence_(persistence),
      backend_(backend),
      requests_(requests),
      analytics_(analytics),
      tutorial_(tutorial),
      logger_(logger),
      disposer_(disposer) {
  persistence.RunningProcess().Subscribe(disposer,
                                         [this, processes](const std::optional<IForgingProcessPersistence*>& record) {
                                           if (!record) {
                                             process_.Set(std::nullopt);
                                             return;
                                           }
                                           process_.Set(&processes.Create(**record, *this));
                                         });
  server.ForgingState().Subscribe(disposer, [this](const std::optional<ForgingStateDto>& state) {
    if (state) UpdateState(*state);
  });
}

void KeyForgeServerStateModel::UpdateState(const ForgingStateDto& state) {
  if (KeyForgeSanitizer::IsNotSupportedByThisClientVersion(state)) {
    logger_.Warning("The key forge forges key kind {0}, which this version does not know; its state is not applied",
                    state.RunningProcess->KeyType);
    canBeAccessed_.Set(false);
    return;
  }
  canBeAccessed_.Set(true);
  const std::pair<KeyResourceType, const Answered<int>*> counts[] = {{KeyResourceType::Bronze, &state.BronzeKeys},
                                                                     {KeyResourceType::Silver, &state.SilverKeys},
                                                                     {KeyResourceType::Gold, &state.GoldKeys}};
  for (const auto& [kind, answered] : counts) {
    const std::optional<int> given = answered->OrNone(fmt::format("the count of {} keys", EnumName(kind)), logger_);
    if (!given) continue;
    const int count = *given;
    const int held = KeyForgeSanitizer::Keys(count);
    if (held != count)
      logger_.Warning("The server counts {0} {1} keys; the game holds {2}", count, EnumName(kind), held);
    keys_.Keys(kind).Set(held);
  }
  if (const auto& process = state.RunningProcess) {
    const std::int64_t total = KeyForgeSanitizer::TotalSeconds(*process);
    if (total != process->TotalDurationInSeconds)
      logger_.Warning("The key forge's process lasts {0} s in all, which the game takes as {1} s",
                      process->TotalDurationInSeconds, total);
    persistence_.UpdateProcess(static_cast<KeyResourceType>(process->KeyType), total,
                               KeyForgeSanitizer::RemainingWholeSeconds(*process));
  } else {
    persistence_.ClearProcess();
  }
}

Promise<> KeyForgeServerStateModel::StartForgingProcess(KeyResourceType keyType, std::int64_t totalDurationInSeconds) {
  const Promise<> started =
      backend_.StartForgingProcess(keyType, totalDurationInSeconds)
          .ThenSelect(disposer_, [this](const ForgingStateDto& state) {
            UpdateState(state);
            if (state.RunningProcess && IsKnownKeyType(state.RunningProcess->KeyType)) {
              analytics_.UpdateKeyForgeState(static_cast<KeyResourceType>(state.RunningProcess->KeyType),
                                             ForgingProcessState::Start);
            }
            return Unit{};
          });
  return AskingAgainIfItFails(started, requests_, disposer_);
}

Promise<> KeyForgeServerStateModel::ConsumeKeys(int bronzeKeys, int silverKeys, int goldKeys) {
  return backend_.ConsumeKeys(bronzeKeys, silverKeys, goldKeys)
      .ThenContinueWith(disposer_, [this](const ConsumeKeysAnswer& answer) {
        // An answer without a state changes nothing: the keys and a running process stay as they were.
        if (answer.Result) UpdateState(*answer.Result);
        if (answer.Failure) return Promise<>::Rejected(answer.Failure->CreateException());
        if (!answer.Result) {
          logger_.Warning("The server took keys, but sent no forge state; nothing is applied");
          return Promise<>::Rejected(BackendException("The key forge answered without its state"));
        }
        return Promise<>::Resolved();
      });
}

Observable<bool> KeyForgeServerStateModel::ShouldShowKeyForgeNotification() const {
  return tutorial_.HasVisitedKeyForgeAtLeastOnce.Negate();
}

void KeyForgeServerStateModel::VisitedKeyForgePanel() {
  tutorial_.HasVisitedKeyForgeAtLeastOnce.Set(true);
}

}  // namespace lw
