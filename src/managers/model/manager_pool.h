#pragma once

#include <map>
#include <vector>

#include "managers/area/manager_events.h"
#include "managers/model/manager_model.h"
#include "mine/economy/cash_model.h"

namespace lw {

class IManagerCostData;
class ISuperManagerRoster;

// What skills do to normal managers beside strengthening their effects, which they do in the bonus tree. Each game
// level has its own. A manager takes the times' factors of the area when hired or loaded.
struct ManagerSkillEffects {
  struct Times {
    double DurationSkillFactor = 1;
    double CooldownSkillFactor = 1;
  };

  std::map<ManagerArea, Times> Areas;
  ReactiveProperty<double> HireCostSkillFactor{1};
};

// Makes the model of a stored manager, at work if that is stored too.
class BasicManagerFactory final {
 public:
  LW_INJECT(BasicManagerFactory(IManagerData& data, ManagerEffectImporter& effects, ManagerSkillEffects& skills,
                                ManagerAssignmentSavegameService& assignments, IManageableAreaProvider& areas,
                                IBonusTree& bonuses, IDisposer& disposer))
      : data_(data),
        effects_(effects),
        skills_(skills),
        assignments_(assignments),
        areas_(areas),
        bonuses_(bonuses),
        disposer_(disposer) {}

  BasicManagerModel& Create(std::shared_ptr<ManagerSavegame> record, const ManagerAreaSavegame& area);
  // The shafts' managers, then the warehouse's, then the elevator's.
  std::vector<BasicManagerModel*> CreateManagerModels(const ManagerPoolDataModel& pool);

 private:
  const IManagerData& data_;
  const ManagerEffectImporter& effects_;
  ManagerSkillEffects& skills_;
  ManagerAssignmentSavegameService& assignments_;
  const IManageableAreaProvider& areas_;
  IBonusTree& bonuses_;
  IDisposer& disposer_;
};

// Hiring and selling the normal managers of the open mine.
class IBasicManagerPoolModel {
 public:
  virtual ~IBasicManagerPoolModel() = default;

  virtual const std::vector<BasicManagerModel*>& GetAllUnlockedUnsoldManagers() const = 0;

  // The price of the area's next hire; none when it has hired all that it can.
  virtual ReadOnlyProperty<std::optional<double>> HireCost(ManagerArea area) const = 0;
  virtual Observable<bool> CanHire(ManagerArea area) const = 0;
  // Pays for a random new manager, who takes that place if it is empty. Throws InvalidOperationError unless CanHire.
  virtual BasicManagerModel& UnlockManager(ManagerArea area, int tier) = 0;

  // What the manager cost, and the part of it that selling returns without a video.
  virtual double PurchasePrice(const BasicManagerModel& manager) const = 0;
  virtual double SellPrice(const BasicManagerModel& manager) const = 0;
  // Unassigns the manager first. Selling one who is sold already does nothing.
  virtual void SellManager(BasicManagerModel& manager, bool forFullPrice) = 0;
};

class BasicManagerPoolModel final : public Implements<AbstractModel, IBasicManagerPoolModel> {
 public:
  LW_INJECT(BasicManagerPoolModel(MineSavegame& mine, BasicManagerFactory& factory, IManagerData& data,
                                  ManagerRarityImporter& rarities, IManagerCostData& costs, ManagerSkillEffects& skills,
                                  ICashModel& cash, IManageableAreaProvider& areas));

  const std::vector<BasicManagerModel*>& GetAllUnlockedUnsoldManagers() const override { return managers_; }

  ReadOnlyProperty<std::optional<double>> HireCost(ManagerArea area) const override { return hireCosts_.at(area); }
  Observable<bool> CanHire(ManagerArea area) const override;
  BasicManagerModel& UnlockManager(ManagerArea area, int tier) override;

  double PurchasePrice(const BasicManagerModel& manager) const override;
  double SellPrice(const BasicManagerModel& manager) const override;
  void SellManager(BasicManagerModel& manager, bool forFullPrice) override;

 private:
  double PriceOfHire(ManagerArea area, int buyOrder) const;
  void UpdateHireCosts();
  int RollManagerId(ManagerArea area) const;

  int mineId_;
  ManagerPoolDataModel records_;
  BasicManagerFactory& factory_;
  const IManagerData& data_;
  const ManagerRarityImporter& rarities_;
  const IManagerCostData& costs_;
  const ManagerSkillEffects& skills_;
  CashBalance cash_;
  const IManageableAreaProvider& areas_;

  std::vector<BasicManagerModel*> managers_;
  std::map<ManagerArea, ReactiveProperty<std::optional<double>>> hireCosts_;
};

// All managers who can work in the open mine, and the rule that a place has only one.
class IManagerPoolModel {
 public:
  virtual ~IManagerPoolModel() = default;

  virtual std::vector<IManagerModel*> GetAllManagers() const = 0;
  // Null while the place is empty.
  virtual IManagerModel* GetAssignedManager(ManagerArea area, int tier) const = 0;

  // Whoever has the place loses it, and the manager leaves any other. Throws ArgumentError for a missing shaft.
  virtual void Assign(IManagerModel& manager, int tier) = 0;
  // Gives a place that exists and is empty to the first of the area's normal managers who has none.
  virtual void AssignRandomBasicManagerIfAvailable(ManagerArea area, int tier) = 0;
  // Takes the super manager from its place, which a normal manager of that mine then takes, if one is free: in the
  // open mine through the models, in a closed one in its record.
  virtual void UnassignSuperManagerAndReplaceByNormalManager(int superManagerId, bool inCurrentMine, ManagerArea area,
                                                             int tier, int mineId) = 0;
};

// The normal managers of the open mine, and the super managers, who may work in any mine.
class ManagerPoolModel final : public Implements<IManagerPoolModel> {
 public:
  LW_INJECT(ManagerPoolModel(IBasicManagerPoolModel& basicPool, IManageableAreaProvider& areas,
                             ManagerAssignmentSavegameService& assignments, ISuperManagerRoster* superManagers))
      : basicPool_(basicPool), areas_(areas), assignments_(assignments), superManagers_(superManagers) {}

  std::vector<IManagerModel*> GetAllManagers() const override;
  IManagerModel* GetAssignedManager(ManagerArea area, int tier) const override;

  void Assign(IManagerModel& manager, int tier) override;
  void AssignRandomBasicManagerIfAvailable(ManagerArea area, int tier) override;
  void UnassignSuperManagerAndReplaceByNormalManager(int superManagerId, bool inCurrentMine, ManagerArea area, int tier,
                                                     int mineId) override;

 private:
  const IBasicManagerPoolModel& basicPool_;
  const IManageableAreaProvider& areas_;
  ManagerAssignmentSavegameService& assignments_;
  ISuperManagerRoster* superManagers_;
};

// Fires the ready effects of all managers who are at work.
class ActivateAllManagerModel final {
 public:
  LW_INJECT(ActivateAllManagerModel(IManagerPoolModel& pool, IEventBus& bus, IDisposer& disposer));

  // How many managers are at work, and how many of them have a ready effect: counted from the pool when it is made,
  // and again at every change and at ManagerInitializedEvent.
  ReadOnlyProperty<int> AssignedCount() const { return assignedCount_; }
  ReadOnlyProperty<int> ReadyCount() const { return readyCount_; }

  void ActivateAll();

 private:
  void Recount();

  const IManagerPoolModel& pool_;
  ReactiveProperty<int> assignedCount_;
  ReactiveProperty<int> readyCount_;
};

}  // namespace lw
