#pragma once

#include <cstdint>
#include <memory>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "features/social/expeditions/expeditions_interfaces.h"

namespace lw {

class CountdownTimer;
class IDispatcher;
class IExpeditionBackend;
class IStatisticsBackend;
struct ExpeditionSystemStateSavegame;

// The server's daily limit of started expeditions, and the countdown to its reset. The last known values are stored,
// so that they show before the first answer and while offline.
class IExpeditionCapModel {
 public:
  virtual ~IExpeditionCapModel() = default;
  virtual ReadOnlyProperty<int> ExpeditionsStartedToday() const = 0;
  virtual ReadOnlyProperty<int> MaxExpeditionsPerDay() const = 0;
  virtual ReadOnlyProperty<bool> CanStillDoExpeditionsToday() const = 0;
  virtual ReadOnlyProperty<std::int64_t> CurrentRemainingSeconds() const = 0;
};

class ExpeditionCapModel final : public Implements<IExpeditionCapModel, ICheatExpeditionCapModel> {
 public:
  LW_INJECT(ExpeditionCapModel(ExpeditionSystemStateSavegame& record, IStatisticsBackend& statistics,
                               IDisposer& disposer, IExpeditionBackend& backend, ICheatExpeditionBackend& cheats,
                               IDispatcher& dispatcher, ILogger& logger));
  ~ExpeditionCapModel() override;

  ReadOnlyProperty<int> ExpeditionsStartedToday() const override { return startedToday_; }
  ReadOnlyProperty<int> MaxExpeditionsPerDay() const override { return maxPerDay_; }
  ReadOnlyProperty<bool> CanStillDoExpeditionsToday() const override { return canStill_; }
  ReadOnlyProperty<std::int64_t> CurrentRemainingSeconds() const override;

  void ResetExpeditionCap() override;
  void MaxOutCap() override;

  // The whole seconds until the stored reset, in 32 bits; negative once it has passed.
  std::int64_t StoredSecondsUntilReset() const;

 private:
  void RestartCountdown();
  void Send(const Observable<Unit>& call);

  ExpeditionSystemStateSavegame& record_;
  IStatisticsBackend& statistics_;
  IDisposer& disposer_;
  ICheatExpeditionBackend& cheats_;
  ILogger& logger_;
  std::unique_ptr<CountdownTimer> countdown_;
  ReactiveProperty<int> startedToday_;
  ReactiveProperty<int> maxPerDay_;
  ReactiveProperty<bool> canStill_;
};

}  // namespace lw
