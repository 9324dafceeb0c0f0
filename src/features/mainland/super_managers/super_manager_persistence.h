/*
 * Declares the persistence of single super managers and the pool that holds them. Outside code
 * reads state as read-only properties and starts a level-up or promotion through a command, whose
 * condition is kept up to date by Update. The pool is the one place for assignments, and a manager
 * refers back to it, so the pool has to outlive its managers' use. Both work directly on savegame
 * records.
 */
#pragma once

#include <memory>
#include <vector>

#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "framework/lifetime/base_classes.h"
#include "managers/model/manager_persistence.h"
#include "mine/economy/gems.h"

namespace lw {

class IBonusTree;
struct SuperManagerAssignmentSavegame;
struct SuperManagerPoolSavegame;
struct SuperManagerSavegame;
class SuperManagerPoolPersistence;

// One owned super manager as its record holds it: level and promotion, written through at every change, and the
// steps that spend gems on them.
class SuperManagerPersistence final : public AbstractModel,
                                      public ISuperManagerPersistence,
                                      public IManagerPersistence,
                                      public ICheatSuperManagerPersistence {
 public:
  SuperManagerPersistence(std::shared_ptr<SuperManagerSavegame> record, SuperManagerPoolPersistence& pool,
                          const ISuperManagerData& data, const IGemCurrencyModel& gems, const IBonusTree& bonuses);

  int Id() const override;
  ManagerArea Area() const override { return area_; }
  bool IsSuperManager() const override { return true; }

  // Read-only views of the reactive properties below. Level and promotion come from the record;
  // the others are derived from them in Update.
  ReadOnlyProperty<int> Level() const override { return level_; }
  ReadOnlyProperty<int> Promotion() const override { return promotion_; }
  ReadOnlyProperty<bool> AtPromotion() const override { return atPromotion_; }
  ReadOnlyProperty<bool> AtMaxLevel() const override { return atMaxLevel_; }
  ReadOnlyProperty<bool> AtMaxPromotion() const override { return atMaxPromotion_; }
  ReadOnlyProperty<bool> CanLevelUp() const override { return canLevelUp_; }
  ReadOnlyProperty<bool> CanPromote() const override { return canPromote_; }
  ReadOnlyProperty<int> UnlockedPassivesCount() const override { return unlockedPassives_; }

  // Callers execute these commands instead of calling LevelUp or Promote, which keeps the
  // conditions in canLevelUp_ and canPromote_ in force.
  ReactiveCommand<> UpgradeSuperManager() const override { return upgrade_; }
  ReactiveCommand<> PromoteSuperManager() const override { return promote_; }
  ReadOnlyProperty<double> NextUpgradeCost() const override { return nextUpgradeCost_; }
  ReadOnlyProperty<double> NextPromotionCost() const override { return nextPromotionCost_; }
  std::optional<int> NextPromotionLevel() const override;

  std::optional<int> CurrentAssignedMine() const override;
  // The same answer as Tier, under a second name.
  std::optional<int> AssignedTier() const override { return Tier(); }
  bool IsAssignedInCurrentMine() const override;
  std::optional<int> Tier() const override;

  ManagerEffectTimes EffectTimes() const override;
  void SetEffectTimes(const ManagerEffectTimes& times) override;

  DateTime Hired() const override;
  bool UnlockedWithGems() const override;

  void SetHired(DateTime hired) override;
  void CheatLevelAndPromotion(int level, bool promoteAtPromotionLevel) override;

  // Whether the level stands on the milestone of the next promotion, which has to be taken before it levels on.
  bool IsPromoting(int level) const;
  // Whether a level-up is possible from this level as far as milestones and the highest level go.
  // The price is checked separately in Update.
  bool IsLevelUpping(int level) const;

 private:
  void LevelUp();
  void Promote();
  // Recomputes the derived properties from level, promotion, factors and gem balances. It may run
  // at any change of these, so it must not change level or promotion itself.
  void Update();

  // Shared with the pool's saved list, so writes here change the savegame's own record, and it
  // stays readable after being erased from that list.
  std::shared_ptr<SuperManagerSavegame> record_;
  SuperManagerPoolPersistence& pool_;
  const ISuperManagerData& data_;
  CashBalance iceGems_;
  CashBalance fireGems_;
  ManagerArea area_;
  // The levels at which promotions are taken, indexed by the promotions already done: element 0
  // belongs to the first promotion, element 1 to the second.
  std::vector<int> milestones_;

  // Working copies of the record's level and promotion. Writing to the record directly would
  // bypass them, and the derived values would not follow.
  ReactiveProperty<int> level_;
  ReactiveProperty<int> promotion_;
  ReactiveProperty<double> nextUpgradeCost_;
  ReactiveProperty<double> nextPromotionCost_;
  ReactiveProperty<int> unlockedPassives_;
  ReactiveProperty<bool> atPromotion_, atMaxLevel_, atMaxPromotion_, canLevelUp_, canPromote_;
  // Multipliers from the bonus tree for the prices of a level-up and a promotion; 1 leaves the
  // table price as it is.
  ReadOnlyProperty<double> upgradeFactor_, promotionFactor_;
  // The commands are built from canLevelUp_ and canPromote_, so they have to be declared after
  // them.
  ReactiveCommand<> upgrade_;
  ReactiveCommand<> promote_;
};

// All owned super managers and their assignments, in all mines.
class SuperManagerPoolPersistence final : public Implements<ISuperManagerPoolPersistence> {
 public:
  LW_INJECT(SuperManagerPoolPersistence(SuperManagerPoolSavegame& record, MineSavegame& openMine,
                                        ISuperManagerData& data, IGemCurrencyModel& gems, IBonusTree& bonuses,
                                        IDisposer& disposer));

  // Expects an id that is not owned yet: it adds a new record without looking for an existing one.
  ISuperManagerPersistence& CreateSuperManagerPersistence(int superManagerId, ManagerArea area, bool unlockedWithGems,
                                                          int level) override;
  void RemoveSuperManagerData(int superManagerId) override;
  std::vector<ISuperManagerPersistence*> OwnedManagerData() const override;
  // The same persistence as the manager it also is.
  SuperManagerPersistence* Find(int superManagerId) const;

  // Looks up who is assigned to the place and gives that manager's factor, or 1.0 if there is
  // nobody. The overload takes the manager's id directly.
  double SuperManagerPassiveEffectFactor(int mineId, ManagerArea area, int tier) const override;
  double SuperManagerPassiveEffectFactor(int superManagerId) const override;

  void Assign(int managerId, int mineId, ManagerArea area, int tier) override;
  void Unassign(int managerId) override;
  std::optional<int> AssignedInMine(int managerId) const override;
  std::optional<int> AssignedInTier(int managerId) const override;
  bool AssignedInCurrentMine(int managerId) const override;

  bool HasManagerAssigned(ManagerArea area, int mineNumber) const override;
  bool IsAnyManagerAssignedToArea(ManagerArea area, int tier, int mine) const override;
  std::optional<int> SuperManagerAssignedToArea(ManagerArea area, int tier, int mine) const override;
  int AmountOfSuperManagersInMine(int mineId) const override;

  int CurrentMine() const { return currentMine_; }

 private:
  SuperManagerPersistence& Add(std::shared_ptr<SuperManagerSavegame> record);
  std::shared_ptr<SuperManagerAssignmentSavegame> AssignmentOf(int managerId) const;

  SuperManagerPoolSavegame& record_;
  // Copied from the open mine's record at construction, so it does not follow a later change of
  // that record.
  int currentMine_;
  const ISuperManagerData& data_;
  const IGemCurrencyModel& gems_;
  const IBonusTree& bonuses_;
  IDisposer& disposer_;
  // Pointers to objects made with disposer_. The list has to match the manager records in record_,
  // so Add and RemoveSuperManagerData are where it changes.
  std::vector<SuperManagerPersistence*> owned_;
};

}  // namespace lw
