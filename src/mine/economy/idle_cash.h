#pragma once

#include <cstdint>
#include <memory>

#include "domain/ad_types.h"
#include "domain/transaction_types.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/reactive/command.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/economy_events.h"
#include "mine/economy/throughput.h"

namespace lw {

class IBonusTree;
class IIdleData;
class IProductionIncreaseBoostManagerPool;
class ICheapestUpgradePrice;
class ISuperManagerPlaces;
class ProductionIncreaseBoostManager;
struct EconomyServices;
struct MineSavegame;
struct OfflineTimerEvent;

// What a mine's areas move per second, worked out from its record, with all bonuses but the managers' timed effects.
struct IdleThroughput {
  // A place with a super manager counts as managed, and its rate is multiplied by the super manager's idle factor.
  static IdleThroughput Of(const MineSavegame& mine, const MineData& data, const IBonusTree& bonuses,
                           const ISuperManagerPlaces* superManagers = nullptr);

  // Counting only the areas that have a manager, and as if all had one.
  MineThroughput Automated;
  MineThroughput Possible;
};

// What a video multiplies idle cash by.
class IIdleCashAdRewardModel {
 public:
  virtual ~IIdleCashAdRewardModel() = default;

  virtual ReadOnlyProperty<double> RewardVideoBonusFactor() const = 0;
  virtual void MultiplyRewardVideoBonusFactor(double factor) = 0;
};

class IdleCashAdRewardModel final : public Implements<IIdleCashAdRewardModel> {
 public:
  LW_INJECT(IdleCashAdRewardModel(IIdleData& data));

  ReadOnlyProperty<double> RewardVideoBonusFactor() const override { return factor_; }
  void MultiplyRewardVideoBonusFactor(double factor) override { factor_.Set(factor_.Value() * factor); }

 private:
  ReactiveProperty<double> factor_;
};

// What one mine, open or closed, earns while nobody watches.
class IIdleCashPerSecondProvider {
 public:
  virtual ~IIdleCashPerSecondProvider() = default;

  virtual lw::CashType CashType() const = 0;
  // Whether it earns anything: a shaft, the elevator and the warehouse all have a manager.
  virtual ReadOnlyProperty<bool> WorkflowAutomated() const = 0;

  // Per second: with the boosts that run now; without any; and without any, if every area had a manager.
  virtual ReadOnlyProperty<double> IdleCashPerSec() const = 0;
  virtual ReadOnlyProperty<double> DollarPerSecondWithoutBoosts() const = 0;
  virtual ReadOnlyProperty<double> PossibleIdleCashPerSec() const = 0;

  // The rates behind them, before the idle factor.
  virtual IdleThroughput Throughput() const = 0;
  virtual ReadOnlyProperty<double> RewardVideoBonusFactor() const = 0;
};

class AbstractIdleCashModel : public Implements<IIdleCashPerSecondProvider> {
 public:
  lw::CashType CashType() const override;
  ReadOnlyProperty<bool> WorkflowAutomated() const override { return isAutomated_; }
  ReadOnlyProperty<double> IdleCashPerSec() const override { return boostedRate_; }
  ReadOnlyProperty<double> DollarPerSecondWithoutBoosts() const override { return plainRate_; }
  ReadOnlyProperty<double> PossibleIdleCashPerSec() const override { return possibleRate_; }
  IdleThroughput Throughput() const override;
  ReadOnlyProperty<double> RewardVideoBonusFactor() const override { return adReward_.RewardVideoBonusFactor(); }

  ProductionIncreaseBoostManager& BoostManager() const { return boosts_; }

  // Reads the mine's levels, managers and bonuses again.
  void Recalculate();

 protected:
  AbstractIdleCashModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IIdleData& idleData,
                        IIdleCashAdRewardModel& adReward, IProductionIncreaseBoostManagerPool& boosts,
                        ISuperManagerPlaces* superManagers, IDisposer& disposer);

  // The idle cash of so many seconds up to `end`, each boost counting for the seconds that it ran.
  double Earnings(std::int64_t seconds, DateTime end) const;

  std::shared_ptr<MineSavegame> mine_;
  const EconomyServices& services_;
  const IIdleData& idleData_;
  CashBalance cash_;

 private:
  const IIdleCashAdRewardModel& adReward_;
  ProductionIncreaseBoostManager& boosts_;
  const ISuperManagerPlaces* superManagers_;
  ReactiveProperty<bool> isAutomated_;
  ReactiveProperty<double> plainRate_;
  ReactiveProperty<double> possibleRate_;
  ReadOnlyProperty<double> boostedRate_;
};

// The three parts of an offer: the plain rate, what the doublers add, and what the timed boosts add.
class IIdleCashCalculationProvider {
 public:
  virtual ~IIdleCashCalculationProvider() = default;

  virtual double CalculateIdleCashWithoutBoosts() const = 0;
  virtual double CalculatePermIdleBoostValue() const = 0;
  virtual double CalculateTempBoostValue() const = 0;
  // Whether the player owns the idle doubler.
  virtual ReadOnlyProperty<bool> PermanentBoostActive() const = 0;
};

// The open mine. It offers what it earned while it was closed or the game was away. The offer waits in the savegame and
// moves to the balance in one step, so it is paid exactly once whatever happens: a reload collects it, and after a quit
// or a kill it is offered again.
class IdleCashModel final : public Implements<AbstractIdleCashModel, IIdleCashCalculationProvider> {
 public:
  LW_INJECT(IdleCashModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IIdleData& idleData,
                          IIdleCashAdRewardModel& adReward, IProductionIncreaseBoostManagerPool& boosts,
                          ISuperManagerPlaces* superManagers, const ICheapestUpgradePrice* upgrades,
                          IDisposer& disposer));

  // The offer, 0 when there is none, and the time away that it is for.
  ReadOnlyProperty<double> IdleCashStored() const { return stored_; }
  std::int64_t OfflineSeconds() const;

  double CalculateIdleCashWithoutBoosts() const override;
  double CalculatePermIdleBoostValue() const override;
  double CalculateTempBoostValue() const override;
  ReadOnlyProperty<bool> PermanentBoostActive() const override { return hasIdleDoubler_; }

  // Pays the offer, if there is one. To be called however its panel ends.
  void Collect();
  // These make the last offer up to a multiple, once, whether or not Collect came first, and answer that multiple;
  // 0 means that there was nothing to multiply, or too little super cash. The caller shows the video, or asks first.
  double CollectWithVideo(RewardedVideoResult result);
  double CollectWithSuperCash();

 private:
  void Start();
  void OnReturn(const OfflineTimerEvent& absence);
  void Store(double cash, std::int64_t seconds);
  bool IsWorthWelcoming() const;
  void Offer(bool mayOpenPanel);
  // Pays what is stored and the bonus on the offer. The bonus is reported as `source`, unless its purchase reported it.
  double Multiply(double factor, std::optional<TransactionSource> source);

  ReactiveProperty<double> stored_;
  ReadOnlyProperty<bool> hasIdleDoubler_;
  const ICheapestUpgradePrice* upgrades_;
  double multipliable_ = 0;
  bool isStarted_ = false;
};

// A mine that is not open. It stores its idle cash, second by second, until it is opened or collected from the map.
class ClosedIdleCashModel final : public AbstractIdleCashModel {
 public:
  LW_INJECT(ClosedIdleCashModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IIdleData& idleData,
                                IIdleCashAdRewardModel& adReward, IProductionIncreaseBoostManagerPool& boosts,
                                ISuperManagerPlaces* superManagers, IDisposer& disposer));

  ReadOnlyProperty<double> IdleCashStored() const { return stored_; }

  // Pays the store times the video's factor, and empties it. The caller reports the transaction.
  ReactiveCommand<> CollectBonusIdleGoldCommand() const { return collectBonus_; }
  // Brings the store up to the clock. While the clock is behind the moment paid until, the seconds played count
  // instead.
  void RestartIdleCashTimer(std::int64_t playedSeconds = 0);

 private:
  void SetStored(double cash);

  ReactiveProperty<double> stored_;
  ReactiveCommand<> collectBonus_;
};

}  // namespace lw
