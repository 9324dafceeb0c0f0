#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/container/inject.h"
#include "features/skills/skills_interfaces.h"

namespace lw {

class BuySkillsWithSuperCash;
class IBonusTree;
class IDisposer;
class IEventBus;
class ILogger;
class IPurchaseConfirmPopupService;
class ISkillPointsModel;
struct SkillSavegame;

// What a node does: Apply is called once when the node is made (from 1 to its stored level's value, not immediate)
// and on every change of its level (from the old level's value to the new one's).
class ISkillEffect {
 public:
  virtual ~ISkillEffect() = default;
  virtual void Apply(double oldValue, double newValue, bool immediate) = 0;
};

// A node's record joined with its rows. A level above the top reads NaN.
class SpecificSkillNodeData final : public Implements<ISpecificSkillNodeData> {
 public:
  LW_INJECT(SpecificSkillNodeData(std::shared_ptr<SkillSavegame> record, ISkillNodeData& table, IBonusTree& bonuses));

  lw::SkillType ContinentType() const override { return type_; }
  bool IsMajorSkill() const override { return isMajor_; }
  int MaxSkillLevel() const override { return maxLevel_; }
  int Id() const override;
  int Level() const override;
  void SetLevel(int level) override;
  std::int64_t SkillPointCost() const override { return table_.SkillCost(Id(), Level()); }
  std::int64_t NextSkillPointCost() const override;
  double ParamX() const override { return GetParamX(Level()); }
  double NextParamX() const override { return GetParamX(Level() + 1); }
  double ParamY() const override { return GetParamY(Level()); }
  double NextParamY() const override { return GetParamY(Level() + 1); }
  IBonusTree& BonusTree() const override { return bonuses_; }
  double GetParamX(int level) const override;
  double GetParamY(int level) const override;
  std::string ToString() const override;

 private:
  std::shared_ptr<SkillSavegame> record_;
  const ISkillNodeData& table_;
  IBonusTree& bonuses_;
  lw::SkillType type_;
  bool isMajor_;
  int maxLevel_;
};

// One node of a tree. Its level is its only state; the effect follows every change of it before the record does. What
// follows from the level (whether the node is active, can be upgraded, can be paid, and its buy command) is made when
// first asked for: only the tree panel and the devtools read it, and most game levels never open the tree.
class SkillNodeModel final : public Implements<ISkillNodeModel> {
 public:
  // Buying needs this many Regular points obtained in all: the skill tutorial is over.
  static constexpr std::int64_t RequiredRegularSkillPoints = 10;

  LW_INJECT(SkillNodeModel(ISkillNodeModel& parent, ISpecificSkillNodeData& data, ISkillEffect& effect,
                           ISkillPointsModel& points, BuySkillsWithSuperCash& superCash,
                           IPurchaseConfirmPopupService& confirmations, IEventBus& bus, ILogger& logger,
                           IDisposer& disposer));

  ISkillNodeModel* Parent() const override { return &parent_; }
  int Id() const override { return data_.Id(); }
  ReactiveProperty<int> SkillLevel() const override { return skillLevel_; }
  ReadOnlyProperty<bool> HasEnoughSkillPointsToUnlock() const override;
  ReadOnlyProperty<bool> IsParentUnlocked() const override { return parent_.IsActive(); }
  ReadOnlyProperty<bool> CanBeUpgraded() const override;
  ReadOnlyProperty<bool> IsActive() const override;
  ReactiveCommand<> BuySkillCommand() const override;
  int MaxLevel() const override { return data_.MaxSkillLevel(); }
  bool IsMajorSkill() const override { return data_.IsMajorSkill(); }
  lw::SkillType SkillType() const override { return data_.ContinentType(); }
  std::int64_t SkillPointCost() const override { return data_.SkillPointCost(); }
  double ParamX() const override { return data_.ParamX(); }
  std::int64_t NextSkillPointCost() const override { return data_.NextSkillPointCost(); }
  double NextParamX() const override { return data_.NextParamX(); }
  double ParamY() const override { return data_.ParamY(); }
  std::int64_t GetOutstandingSkillPoints() const override;
  bool IsSkillTypeUnlocked() const override;

 private:
  void ApplyLevelChange(int previous, int current);
  // These act through the level's handle and the services, so the command that is made on demand can run them.
  void ExecuteBuySkill() const;
  // Pays one level from the tree's points through TrySpend; nothing happens when it refuses.
  void BuyLevel() const;
  // Offers the missing points for super cash, and buys the level with them once they are paid.
  void BuyMissingPointsFirst() const;
  bool CanBuyNow() const;

  ISkillNodeModel& parent_;
  ISpecificSkillNodeData& data_;
  ISkillEffect& effect_;
  ISkillPointsModel& points_;
  BuySkillsWithSuperCash& superCash_;
  IPurchaseConfirmPopupService& confirmations_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  ReactiveProperty<int> skillLevel_;
  // Made on demand, and owned by the level's disposer like the rest.
  mutable std::optional<ReadOnlyProperty<bool>> isActive_;
  mutable std::optional<ReadOnlyProperty<bool>> canBeUpgraded_;
  mutable std::optional<ReadOnlyProperty<bool>> hasEnoughSkillPoints_;
  mutable std::optional<ReactiveCommand<>> buyCommand_;
};

// The common parent of the six trees, id 0: always active, never bought.
class RootSkillModel final : public Implements<ISkillNodeModel> {
 public:
  LW_INJECT(RootSkillModel()) = default;

  ISkillNodeModel* Parent() const override { return nullptr; }
  int Id() const override { return 0; }
  ReactiveProperty<int> SkillLevel() const override { return level_; }
  ReadOnlyProperty<bool> HasEnoughSkillPointsToUnlock() const override { return no_; }
  ReadOnlyProperty<bool> IsParentUnlocked() const override { return yes_; }
  ReadOnlyProperty<bool> CanBeUpgraded() const override { return no_; }
  ReadOnlyProperty<bool> IsActive() const override { return yes_; }
  ReactiveCommand<> BuySkillCommand() const override { return command_; }
  int MaxLevel() const override { return 0; }
  bool IsMajorSkill() const override { return true; }
  lw::SkillType SkillType() const override { return lw::SkillType::Regular; }
  std::int64_t SkillPointCost() const override { return 0; }
  double ParamX() const override { return 0; }
  std::int64_t NextSkillPointCost() const override { return 0; }
  double NextParamX() const override { return 0; }
  double ParamY() const override { return 0; }
  std::int64_t GetOutstandingSkillPoints() const override { return 0; }
  bool IsSkillTypeUnlocked() const override { return false; }

 private:
  ReactiveProperty<int> level_{0};
  ReadOnlyProperty<bool> yes_ = ReadOnlyProperty<bool>::Constant(true);
  ReadOnlyProperty<bool> no_ = ReadOnlyProperty<bool>::Constant(false);
  ReactiveCommand<> command_;
};

// Every node model of the game level by id, filled by the factory.
class SkillNodePoolModel final : public Implements<ISkillNodePoolModel> {
 public:
  const std::map<int, ISkillNodeModel*>& SkillNodeModels() const override { return models_; }
  void Add(int id, ISkillNodeModel& model) { models_[id] = &model; }
  void Clear() { models_.clear(); }

 private:
  std::map<int, ISkillNodeModel*> models_;
};

// What the effects defer while the trees are built, so that the factory applies it once: a factor per mine, and which
// managers' factors changed.
class SkillInitializationData final {
 public:
  bool ManagerSkillChangedCorridor = false;
  bool ManagerSkillChangedGround = false;
  bool ManagerSkillChangedElevator = false;
  bool ManagerSkillCostChange = false;

  // Starts a missing entry at 1.
  void AddMultiplier(int mineId, double factor);
  // 1 for a mine without factors.
  double GetMultiplier(int mineId) const;
  // Clears the factors, not the flags.
  void Reset() { multipliers_.clear(); }

 private:
  std::map<int, double> multipliers_;
};

}  // namespace lw
