#pragma once

#include <optional>
#include <string>

#include "engine/reactive/command.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_effect.h"

namespace lw {

class IManagerModel;

// The places of the open mine at which a manager can work.
class IManageableAreaProvider {
 public:
  virtual ~IManageableAreaProvider() = default;

  // Null for a shaft that has not been built. For the elevator and the warehouse the tier does not matter.
  virtual AbstractManageableModel* Find(ManagerArea area, int tier) const = 0;
};

// Any manager, normal or super.
class IManagerModel {
 public:
  virtual ~IManagerModel() = default;

  virtual int Id() const = 0;
  virtual bool IsSuperManager() const = 0;
  virtual ManagerArea Area() const = 0;
  virtual std::string Name() const = 0;
  virtual lw::Gender Gender() const = 0;
  // The rank as rich text in the given colour, and as a number by which better managers are listed first.
  virtual std::string RankText(const std::string& hexColor) const = 0;
  virtual int Priority() const = 0;

  // Where the manager works. Target is null without a place in the open mine, and Tier is only that of a shaft.
  virtual ReadOnlyProperty<bool> IsAssigned() const = 0;
  virtual bool IsAssignedInAnyMine() const = 0;
  virtual bool IsAssignedInCurrentMine() const = 0;
  virtual AbstractManageableModel* Target() const = 0;
  virtual std::optional<int> Tier() const = 0;

  // Both throw InvalidOperationError when the manager already is, or is not, assigned. The place must be empty;
  // IManagerPoolModel::Assign sees to that.
  virtual void Assign(AbstractManageableModel& target) = 0;
  virtual void Unassign() = 0;

  // Has an assigned manager look at the area in a moment, and send off its waiting workers one after the other.
  virtual void TryClick() = 0;
  virtual Observable<Unit> OnClick() const = 0;

  // The timed effect. The command fires it, and can execute while it is ready and the manager assigned.
  virtual int EffectId() const = 0;
  virtual const AbstractManagerEffect& Effect() const = 0;
  virtual ReactiveCommand<> ActivateCommand() const = 0;
};

// What all managers share: the assignment, the automatic work and the firing of the effect.
class AbstractManagerModel : public AbstractModel, public IManagerModel {
 public:
  // Whoever creates a manager with a stored place in the open mine calls DoAssignment before this.
  void Setup() override;

  int Id() const final { return persistence_.Id(); }
  bool IsSuperManager() const final { return persistence_.IsSuperManager(); }
  ManagerArea Area() const final { return persistence_.Area(); }

  ReadOnlyProperty<bool> IsAssigned() const final { return isAssigned_; }
  bool IsAssignedInAnyMine() const final { return persistence_.IsAssignedInAnyMine(); }
  bool IsAssignedInCurrentMine() const final { return persistence_.IsAssignedInCurrentMine(); }
  AbstractManageableModel* Target() const final { return effect_.Target(); }
  std::optional<int> Tier() const final;

  void Assign(AbstractManageableModel& target) final;
  void Unassign() final;
  // The same without the checks and the events.
  virtual void DoAssignment(AbstractManageableModel& target);
  virtual void DoUnassignment();

  void TryClick() final;
  Observable<Unit> OnClick() const final { return clicks_; }

  const AbstractManagerEffect& Effect() const final { return effect_; }
  ReactiveCommand<> ActivateCommand() const final { return activate_; }
  // For skills, which set them to absolute values.
  ReactiveProperty<double> EffectTimeFactor() const { return effect_.EffectTimeFactor(); }
  ReactiveProperty<double> CooldownFactor() const { return effect_.CooldownFactor(); }

 protected:
  // The effect is disposed with the manager.
  AbstractManagerModel(IManagerPersistence& persistence, AbstractManagerEffect& effect,
                       ManagerAssignmentSavegameService& assignments, const IManageableAreaProvider& areas);

 private:
  void Click();

  IManagerPersistence& persistence_;
  AbstractManagerEffect& effect_;
  ManagerAssignmentSavegameService& assignments_;
  const IManageableAreaProvider& areas_;

  ReactiveProperty<bool> isAssigned_;
  ReactiveCommand<> activate_;
  Subject<> clicks_;
  bool isClickPending_ = false;
};

// A normal manager.
class BasicManagerModel final : public AbstractManagerModel {
 public:
  BasicManagerModel(const ManagerDefinition& definition, BasicManagerPersistence& persistence,
                    AbstractManagerEffect& effect, ManagerAssignmentSavegameService& assignments,
                    const IManageableAreaProvider& areas)
      : AbstractManagerModel(persistence, effect, assignments, areas),
        definition_(definition),
        buyOrder_(persistence.BuyOrder()) {}

  std::string Name() const override { return definition_.Name; }
  lw::Gender Gender() const override { return definition_.Gender(); }
  int EffectId() const override { return static_cast<int>(definition_.Effect); }

  ManagerRank Rank() const { return definition_.Rank; }
  std::string RankText(const std::string& hexColor) const override;
  int Priority() const override { return static_cast<int>(Rank()); }

  // Which of the area's hires this was, counted from 1.
  int BuyOrder() const { return buyOrder_; }

 private:
  const ManagerDefinition& definition_;
  int buyOrder_;
};

}  // namespace lw
