#pragma once

#include <map>
#include <memory>

#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "managers/model/manager_effect.h"
#include "managers/model/manager_model.h"

namespace lw {

class CorridorModel;
class GroundModel;
class GroundWorkerResourceSpriteOverrideService;
class ICashModel;
class IEventBus;

// A super manager's timed effect. Its id chooses what it does to the area (docs/economy.md lists them); its strength
// is that of the current level, and a level-up while it runs strengthens it at once.
class SuperManagerEffect final : public AbstractManagerEffect {
 public:
  SuperManagerEffect(IManagerPersistence& persistence, const ISuperManagerPersistence& superManager,
                     const ISuperManagerData& data, IBonusTree& bonuses, ICashModel& cash,
                     const IManageableAreaProvider& areas, IEventBus& bus,
                     GroundWorkerResourceSpriteOverrideService& carts);

  std::string DescriptionShort() const override;
  double Strength() const;
  // The operator of an effect on the elevator's speed, and the miners or the warehouse's workers of one on theirs,
  // blink while it runs.
  bool TintsWorkers() const override;

 private:
  int TableDuration() const override;
  int TableCooldown() const override;
  Disposable Apply(AbstractManageableModel& target) override;

  // The factors on the area's manager nodes, at strength s, held until the effect ends.
  void AddFactors(AbstractManageableModel& target, IDisposer& until);
  // The effects that change how an area works, beside or instead of factors.
  void StartWork(AbstractManageableModel& target, IDisposer& until);
  void TeleportToWarehouse(GroundModel* ground, double amount);
  void BeamToWarehouse(CorridorModel& shaft, GroundModel* ground, IDisposer& until);
  void PayDividends(CorridorModel& shaft, GroundModel* ground, IDisposer& until);
  void Drill(CorridorModel& shaft, IDisposer& until);
  void CarryFromWarehouse(GroundModel& ground, IDisposer& until);
  // What the area shows while it runs: the elevator's overdrive, the flame on a discounted level button, what the
  // warehouse's carts carry.
  void ShowInArea(AbstractManageableModel& target, IDisposer& until);

  int id_;
  const ISuperManagerPersistence& superManager_;
  const ISuperManagerData& data_;
  IBonusTree& bonuses_;
  ICashModel& cash_;
  const IManageableAreaProvider& areas_;
  IEventBus& bus_;
  GroundWorkerResourceSpriteOverrideService& carts_;
};

// One effect per stored super manager, made at its first request. A super manager rerolled away and drawn again has
// a new record, and so gets a new effect.
class SuperManagerEffectPool final {
 public:
  LW_INJECT(SuperManagerEffectPool(ISuperManagerData& data, IBonusTree& bonuses, ICashModel& cash,
                                   IManageableAreaProvider& areas, IEventBus& bus,
                                   GroundWorkerResourceSpriteOverrideService& carts, IDisposer& disposer))
      : data_(data), bonuses_(bonuses), cash_(cash), areas_(areas), bus_(bus), carts_(carts), disposer_(disposer) {}

  // Throws ArgumentOutOfRangeError for an id without an effect.
  SuperManagerEffect& GetOrCreateEffect(IManagerPersistence& persistence, const ISuperManagerPersistence& superManager);
  // Drops the effect of a record that has been removed; its manager disposes it.
  void Forget(const IManagerPersistence& persistence) { effects_.erase(&persistence); }

 private:
  const ISuperManagerData& data_;
  IBonusTree& bonuses_;
  ICashModel& cash_;
  const IManageableAreaProvider& areas_;
  IEventBus& bus_;
  GroundWorkerResourceSpriteOverrideService& carts_;
  IDisposer& disposer_;
  std::map<const IManagerPersistence*, SuperManagerEffect*> effects_;
};

}  // namespace lw
