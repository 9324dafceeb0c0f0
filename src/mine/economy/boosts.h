#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/property.h"
#include "mine/economy/boost_timeline.h"
#include "mine/economy/economy_events.h"

namespace lw {

class IDispatcher;
class IEventBus;
class IIapSavegamePersistence;
class IMineIdentifierData;
struct Savegame;

// A boost is its record. These make new ones, for AddBoost.
namespace BoostFactory {

// A video's boost multiplies, an item's adds.
std::shared_ptr<BuffSavegame> CreateAdBuffSavegame(std::int64_t activeSeconds, double factor);
std::shared_ptr<BuffSavegame> CreateItemBuffSavegame(std::int64_t activeSeconds, double factor);

}  // namespace BoostFactory

// The production boosts of one mine; the game level binds the open mine's. Times are whole seconds, 0 for none.
class ICurrentProductionBoostProvider {
 public:
  virtual ~ICurrentProductionBoostProvider() = default;

  // Stores the boost with the mine. It starts at once, or when the others of its group have ended. Throws
  // ArgumentError for one that is not passive or has been added before.
  virtual void AddBoost(std::shared_ptr<BuffSavegame> boost) = 0;

  // The factor on deliveries, 1 without a boost; whether it is above 1; and the factor on idle cash, which also has
  // the idle doubler in it.
  virtual ReadOnlyProperty<double> CurrentIncreaseFactor() const = 0;
  virtual ReadOnlyProperty<bool> IsActive() const = 0;
  virtual ReadOnlyProperty<double> CurrentIdleIncreaseFactor() const = 0;

  // Its parts: the sum of the running additive boosts, the doublers (2 when owned, else 0), and the first two added up,
  // which reads 1 rather than 0 while a multiplicative boost runs.
  virtual ReadOnlyProperty<double> ConsumableBoostTotal() const = 0;
  virtual ReadOnlyProperty<double> PermanentFactor() const = 0;
  virtual ReadOnlyProperty<double> PermanentIdleFactor() const = 0;
  virtual ReadOnlyProperty<double> NormalizedActiveSumFactors() const = 0;

  // The time until the first group runs out, waiting boosts included: of all, the additive and the multiplicative ones.
  virtual ReadOnlyProperty<std::int64_t> LeastTimeLeft() const = 0;
  virtual ReadOnlyProperty<std::int64_t> LeastConsumableBoostTimeLeft() const = 0;
  virtual ReadOnlyProperty<std::int64_t> AdBoostTimeLeft() const = 0;
  ReadOnlyProperty<std::int64_t> CurrentAdTime() const { return AdBoostTimeLeft(); }

  // The groups that run, and the time left of one: its present value at once, then every change.
  virtual std::vector<BoostGroup> ActiveGroups() const = 0;
  virtual Observable<std::int64_t> GetActiveTimerWithGroup(BoostGroup group) const = 0;
};

class ProductionIncreaseBoostManager final : public ICurrentProductionBoostProvider {
 public:
  // The doublers count from the moment that they are bought or refunded.
  ProductionIncreaseBoostManager(std::shared_ptr<MineSavegame> mine, const IIapSavegamePersistence& doublers,
                                 IEventBus& bus, IDisposer& owner);

  void AddBoost(std::shared_ptr<BuffSavegame> boost) override;

  ReadOnlyProperty<double> CurrentIncreaseFactor() const override { return increaseFactor_; }
  ReadOnlyProperty<bool> IsActive() const override { return isActive_; }
  ReadOnlyProperty<double> CurrentIdleIncreaseFactor() const override { return idleIncreaseFactor_; }
  ReadOnlyProperty<double> ConsumableBoostTotal() const override { return consumableTotal_; }
  ReadOnlyProperty<double> PermanentFactor() const override { return permanentFactor_; }
  ReadOnlyProperty<double> PermanentIdleFactor() const override { return permanentIdleFactor_; }
  ReadOnlyProperty<double> NormalizedActiveSumFactors() const override { return normalizedSum_; }
  ReadOnlyProperty<std::int64_t> LeastTimeLeft() const override { return leastTimeLeft_; }
  ReadOnlyProperty<std::int64_t> LeastConsumableBoostTimeLeft() const override { return consumableTimeLeft_; }
  ReadOnlyProperty<std::int64_t> AdBoostTimeLeft() const override { return adTimeLeft_; }
  std::vector<BoostGroup> ActiveGroups() const override;
  Observable<std::int64_t> GetActiveTimerWithGroup(BoostGroup group) const override;

  // The idle factor summed over every second of a span since the mine was last paid.
  double BoostedIdleSeconds(DateTime from, DateTime to) const;

  // Brings the boosts up to the clock, and reads which doublers are owned. The pool calls it every second.
  void Synchronize();
  void ChangeGroup(BoostGroup from, BoostGroup to);

 private:
  using TimesLeft = OrderedMap<BoostGroup, std::int64_t>;

  // Says which groups had a boost end.
  std::vector<BoostGroup> AdvanceRecords(DateTime now);
  void UpdateFactors(const BoostFactors& factors);
  void UpdateTimesLeft(const BoostTimeline& timeline, DateTime now);

  std::shared_ptr<MineSavegame> mine_;
  const IIapSavegamePersistence& doublers_;
  IEventBus& bus_;

  ReactiveProperty<double> increaseFactor_;
  ReactiveProperty<bool> isActive_;
  ReactiveProperty<double> idleIncreaseFactor_;
  ReactiveProperty<double> consumableTotal_;
  ReactiveProperty<double> permanentFactor_;
  ReactiveProperty<double> permanentIdleFactor_;
  ReactiveProperty<double> normalizedSum_;
  ReactiveProperty<std::int64_t> leastTimeLeft_;
  ReactiveProperty<std::int64_t> consumableTimeLeft_;
  ReactiveProperty<std::int64_t> adTimeLeft_;
  ReactiveProperty<TimesLeft> timesLeft_;
};

// One boost manager for each mine of the savegame, including one that was added after the scene was built.
class IProductionIncreaseBoostManagerPool {
 public:
  virtual ~IProductionIncreaseBoostManagerPool() = default;

  virtual ProductionIncreaseBoostManager& GetBoostManager(int mineId) = 0;
  virtual ProductionIncreaseBoostManager& GetBoostManagerForSelectedMine() = 0;
  virtual std::vector<ProductionIncreaseBoostManager*> GetAllBoostManagers() = 0;
  virtual std::vector<ProductionIncreaseBoostManager*> GetBoostManagersForContinent(ContinentType continent) = 0;
};

class ProductionIncreaseBoostManagerPool final : public Implements<IProductionIncreaseBoostManagerPool> {
 public:
  LW_INJECT(ProductionIncreaseBoostManagerPool(Savegame& savegame, MineSavegame& selectedMine,
                                               IMineIdentifierData& mines, IIapSavegamePersistence& doublers,
                                               IEventBus& bus, IDispatcher& dispatcher, IDisposer& disposer));

  ProductionIncreaseBoostManager& GetBoostManager(int mineId) override;
  ProductionIncreaseBoostManager& GetBoostManagerForSelectedMine() override { return GetBoostManager(selectedMineId_); }
  std::vector<ProductionIncreaseBoostManager*> GetAllBoostManagers() override;
  std::vector<ProductionIncreaseBoostManager*> GetBoostManagersForContinent(ContinentType continent) override;

 private:
  Savegame& savegame_;
  int selectedMineId_;
  const IMineIdentifierData& mines_;
  const IIapSavegamePersistence& doublers_;
  IEventBus& bus_;
  IDisposer& disposer_;
  OrderedMap<int, std::unique_ptr<ProductionIncreaseBoostManager>> managers_;
};

}  // namespace lw
