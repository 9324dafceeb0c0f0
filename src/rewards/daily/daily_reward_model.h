#pragma once

#include <memory>

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"
#include "rewards/rewards_interfaces.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class IAdModel;
class IConsumableItemModelPool;
class IDispatcher;
class ILogger;
class IPurchaseInteractionTrackingService;
class ISuperCashReductionAbTestFeature;
class ITransactionHandlerService;
class ITutorialModel;
class ItemTransactionLines;
struct DailyRewardSavegame;
struct GeneralTutorialPersistence;

// The stored calendar: the position to be claimed next and the local date of the last claim. A stored position that
// the calendar lacks starts again at 1, with a warning.
class DailyRewardPersistence {
 public:
  LW_INJECT(DailyRewardPersistence(DailyRewardSavegame& record, IDailyRewardData& data, ILogger& logger,
                                   IDisposer& disposer));

  // Every new value is written to the record.
  ReactiveProperty<int> CyclePosition() const { return cyclePosition_; }
  DateTime LastRewardReceived() const;
  void SetLastRewardReceived(DateTime local);

 private:
  DailyRewardSavegame& record_;
  ReactiveProperty<int> cyclePosition_;
};

class DailyRewardConsumableProvider final : public Implements<IDailyRewardConsumableProvider> {
 public:
  LW_INJECT(DailyRewardConsumableProvider(IDailyRewardData& data, IConsumableItemModelPool& items,
                                          ISuperCashReductionAbTestFeature& reduction,
                                          ITransactionHandlerService& reports, ItemTransactionLines& lines,
                                          IEventBus& bus));

  IConsumable& GetConsumable(int position) const override;
  void ClaimConsumable(int position, bool doubled) override;

 private:
  const IDailyRewardData& data_;
  const IConsumableItemModelPool& items_;
  const ISuperCashReductionAbTestFeature& reduction_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& lines_;
  IEventBus& bus_;
};

// The rules of the calendar. A claim is possible once the local date has moved past that of the last claim, and
// the countdown runs to one second after the midnight that ends the later of both days: at most one claim per local
// day, whatever the clock and its zone do. A claim stores its date, grants the item and moves
// the position on in one step, and the savegame is written at once: a reward is paid once, whenever the game ends.
class DailyRewardModel final : public Implements<AbstractModel, IDailyRewardModel, ICheatDailyReward> {
 public:
  LW_INJECT(DailyRewardModel(DailyRewardPersistence& persistence, IDailyRewardData& data,
                             IDailyRewardConsumableProvider& provider, ITutorialModel& tutorial,
                             GeneralTutorialPersistence& visits, IAdModel& ads,
                             IPurchaseInteractionTrackingService& interactions, IDispatcher& dispatcher));

  DailyRewardPreviewState GetPreviewState(int position) const override;
  Observable<bool> ShouldShowDailyRewardNotification() const override;
  const ReactiveCommand<>& CollectRewardCommand() const override { return collect_; }
  ReadOnlyProperty<std::int64_t> NextRewardSecondsRemaining() const override { return timer_->TimeLeftSeconds(); }
  ReadOnlyProperty<bool> CanClaimReward() const override { return canClaim_; }
  ReadOnlyProperty<int> CyclePosition() const override { return persistence_.CyclePosition(); }
  void VisitDailyReward() override;
  void ShowRewardVideo() override;

  void CheatForceEnableCanClaim(bool enabled) override;
  void SetRewardRotation(DateTime lastClaimLocal, int position) override;

  // The seconds from a local time to one second after the midnight that ends the later of its day and that of the
  // last claim.
  static std::int64_t SecondsToNextClaim(DateTime localNow, DateTime lastClaimLocal);

 private:
  void Evaluate();
  void Claim(bool doubled);

  DailyRewardPersistence& persistence_;
  const IDailyRewardData& data_;
  IDailyRewardConsumableProvider& provider_;
  ITutorialModel& tutorial_;
  GeneralTutorialPersistence& visits_;
  IAdModel& ads_;
  IPurchaseInteractionTrackingService& interactions_;
  ReactiveProperty<bool> canClaim_{false};
  ReactiveCommand<> collect_;
  std::unique_ptr<CountdownTimer> timer_;
};

}  // namespace lw
