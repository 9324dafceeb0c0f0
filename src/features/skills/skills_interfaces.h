#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/mine_types.h"
#include "domain/skill_type.h"
#include "domain/tutorial_progress.h"
#include "engine/core/enum.h"
#include "engine/reactive/command.h"
#include "engine/reactive/property.h"

// Skills: six trees of nodes, one per continent, bought level by level with the skill points of their tree. The points
// themselves are ISkillPointsModel's (mine/economy/skill_points.h): GetSkillPoints is the CountBalance that a level is
// paid from.

namespace lw {

class IBonusTree;

// What a node does (the "EffectId" column of "SkillNode").
LW_ENUM(SkillNodeType, Teaser = -1, Root = 0, SingleMineSkillNode = 1, AllMinesSkillNode = 2, RegionUnlockCost = 3,
        RegionUnlockDuration = 4, PrestigeUpgradeCost = 5, AdIdleCashFactor = 6, AdBoostFactor = 7,
        AdSingleBoostDuration = 8, AdMaxBoostDuration = 9, ManagerEffect = 10, ManagerEffectDuration = 11,
        ManagerCooldown = 12, ManagerCost = 13, ContinentMines = 14, MainlandDifficultyBoost = 15, GemRewardBoost = 16,
        MainlandAllBoost = 17, MainlandAreaBoost = 19, HiringSmCostReduction = 20, LevelingSmCostReduction = 21,
        PromotingSmCostReduction = 22, BarrierAdDuration = 23, WarehouseLoadingSpeed = 24, WarehouseCapacity = 25,
        ElevatorLoadingSpeed = 26, ElevatorCapacity = 27, CorridorGainPerSecond = 28, CorridorCapacity = 29,
        WarehouseUpgradeCost = 30, ElevatorUpgradeCost = 31, MineshaftUpgradeCost = 32, AllUpgradeCost = 33,
        BoostAllGemReward = 34);

// The direction in which a node's branch grows in the tree's layout.
LW_ENUM(SkillNodeAlignment, Up = 0, Down = 1, Right = 10, Left = 11, RightUp = 100, LeftDown = 101, RightDown = 110,
        LeftUp = 111);

// The localized short name of a tree ("StartContinentShort", ...), "ResetAllResearch" for All, empty for another value.
std::string GetShortName(SkillTreeResetType type);

// ---- The tables ----

// "SkillNode" and "SkillLevels". Lookups of an id or a level that the tables lack throw KeyNotFoundError.
class ISkillNodeData {
 public:
  virtual ~ISkillNodeData() = default;

  // In table order.
  virtual std::vector<int> GetSkillIDs() const = 0;
  // The rows whose parent is `id`, in table order; -(t + 1) gives the first nodes of the tree of skill type t.
  virtual std::vector<int> GetChildIDs(int id) const = 0;
  virtual lw::SkillType SkillType(int id) const = 0;
  virtual int ParentID(int id) const = 0;
  virtual int EffectID(int id) const = 0;
  virtual SkillNodeType GetSkillNodeType(int id) const = 0;
  virtual int MaxSkillLevel(int id) const = 0;
  // The points that take the node from level - 1 to `level`.
  virtual std::int64_t SkillCost(int id, int level) const = 0;
  virtual bool IsMajorSkill(int id) const = 0;
  virtual std::int64_t MaxSkillPointsPerSkill(int id) const = 0;
  // The most points of a type that the player can obtain: the sum over the tree, and 1088 for Dawn.
  virtual std::int64_t MaxSkillPointsInPath(lw::SkillType type) const = 0;
  virtual double ParamX(int id, int level) const = 0;
  virtual double ParamY(int id, int level) const = 0;
  // The layout: the direction of the branch and the cells that the node skips.
  virtual SkillNodeAlignment GetAlignment(int id) const = 0;
  virtual int SkipNodePosX(int id) const = 0;
  virtual int SkipNodePosY(int id) const = 0;
};

// "SkillPointCosts" and the building's price in "Misc".
class ISkillPointCostsData {
 public:
  virtual ~ISkillPointCostsData() = default;

  virtual std::int64_t MaxSkillpointAmount() const = 0;
  virtual double SuperCashCost() const = 0;
  // The price of point number `skillPointNo` (from 1).
  virtual double Cost(std::int64_t skillPointNo) const = 0;
  virtual double SkillBuildingUnlockCost() const = 0;
};

// The experiments' price columns of "SkillPointCosts".
class ISkillPointCostDataAbTest {
 public:
  virtual ~ISkillPointCostDataAbTest() = default;

  virtual double CostHigherPrice(std::int64_t skillPointNo) const = 0;
  virtual double CostEarlierSkillUnlock(std::int64_t skillPointNo) const = 0;
};

// "SkillReset": the super cash that resetting a tree, or all, costs.
class ISkillResetData {
 public:
  virtual ~ISkillResetData() = default;

  virtual int CostForResetSkillType(SkillTreeResetType type) const = 0;
};

// The experiment of higher skill-point prices.
class ISkillCostIncreaseAbTestFeature {
 public:
  virtual ~ISkillCostIncreaseAbTestFeature() = default;

  virtual ReadOnlyProperty<bool> IsSkillCostIncreaseFeatureEnabled() const = 0;
};

// The prices that the running experiments ask for. Bound at the savegame level.
class ISkillPointCostProvider {
 public:
  virtual ~ISkillPointCostProvider() = default;

  virtual std::int64_t MaxSkillpointAmount() const = 0;
  // Of one point; the same for every tree and count.
  virtual double SuperCashCost() const = 0;
  // Fires when the cash prices may have changed, also once on subscription.
  virtual Observable<Unit> SkillCashCostChanged() const = 0;
  // The cash price of point number `skillPointNo`.
  virtual double Cost(std::int64_t skillPointNo) const = 0;
  // The regular-cash price of the skill building.
  virtual ReadOnlyProperty<double> SkillTreeUnlockCost() const = 0;
};

// ---- The nodes ----

// A node's stored level joined with its rows.
class ISpecificSkillNodeData {
 public:
  virtual ~ISpecificSkillNodeData() = default;

  virtual lw::SkillType ContinentType() const = 0;
  virtual bool IsMajorSkill() const = 0;
  virtual int MaxSkillLevel() const = 0;
  virtual int Id() const = 0;
  virtual int Level() const = 0;
  virtual void SetLevel(int level) = 0;
  // What the current level cost, and what the next one costs (the largest value at the top).
  virtual std::int64_t SkillPointCost() const = 0;
  virtual std::int64_t NextSkillPointCost() const = 0;
  virtual double ParamX() const = 0;
  virtual double NextParamX() const = 0;
  virtual double ParamY() const = 0;
  virtual double NextParamY() const = 0;
  virtual IBonusTree& BonusTree() const = 0;
  // NaN above the top level.
  virtual double GetParamX(int level) const = 0;
  virtual double GetParamY(int level) const = 0;
  virtual std::string ToString() const = 0;
};

// One node of a tree, or the root above all six. The tree panel binds its node views to it.
class ISkillNodeModel {
 public:
  virtual ~ISkillNodeModel() = default;

  // Null for the root.
  virtual ISkillNodeModel* Parent() const = 0;
  // 0 for the root.
  virtual int Id() const = 0;
  // Setting it applies the effect from the old level's value to the new one's, and stores the level.
  virtual ReactiveProperty<int> SkillLevel() const = 0;
  virtual ReadOnlyProperty<bool> HasEnoughSkillPointsToUnlock() const = 0;
  virtual ReadOnlyProperty<bool> IsParentUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> CanBeUpgraded() const = 0;
  // The level is above 0.
  virtual ReadOnlyProperty<bool> IsActive() const = 0;
  // Buys one level, or offers the missing points for super cash first.
  virtual ReactiveCommand<> BuySkillCommand() const = 0;
  virtual int MaxLevel() const = 0;
  virtual bool IsMajorSkill() const = 0;
  virtual lw::SkillType SkillType() const = 0;
  virtual std::int64_t SkillPointCost() const = 0;
  virtual double ParamX() const = 0;
  virtual std::int64_t NextSkillPointCost() const = 0;
  virtual double NextParamX() const = 0;
  // The target at the current level: a mine, continent, area, ... as the kind says.
  virtual double ParamY() const = 0;
  // What the next level lacks of the tree's unspent points, or 0.
  virtual std::int64_t GetOutstandingSkillPoints() const = 0;
  // The tree's continent is unlocked.
  virtual bool IsSkillTypeUnlocked() const = 0;
};

// Not active, under an active parent: the node that can be opened next.
bool IsNextSkill(const ISkillNodeModel& node);
bool IsRootNode(const ISkillNodeModel& node);
bool IsFirstNodeInRegularPath(const ISkillNodeModel& node);

// All node models of the game level by id, 0 being the root.
class ISkillNodePoolModel {
 public:
  virtual ~ISkillNodePoolModel() = default;

  virtual const std::map<int, ISkillNodeModel*>& SkillNodeModels() const = 0;
  // Null for an id without a node.
  ISkillNodeModel* Find(int id) const {
    const auto found = SkillNodeModels().find(id);
    return found == SkillNodeModels().end() ? nullptr : found->second;
  }
};

// ---- The building, the resets, the discovery ----

// The skill building, bought once for regular cash, which opens the skill system.
class ISkillTreeModel {
 public:
  virtual ~ISkillTreeModel() = default;

  virtual ReadOnlyProperty<bool> IsActive() const = 0;
  virtual ReadOnlyProperty<bool> EnoughMoneyToUnlock() const = 0;
  virtual ReadOnlyProperty<bool> CanBuy() const = 0;
  virtual ReactiveCommand<> BuyCommand() const = 0;
};

// What the reset panel shows per tree.
class ISkillTreeResetModel {
 public:
  virtual ~ISkillTreeResetModel() = default;

  virtual ReadOnlyProperty<bool> AnySkillPointsSpentOfType(lw::SkillType type) const = 0;
  virtual ReadOnlyProperty<std::int64_t> TotalSkillPointsSpentOfType(lw::SkillType type) const = 0;
  virtual int AllResetPrice() const = 0;
  virtual ReadOnlyProperty<bool> AnySkillPointsSpent() const = 0;
  virtual int SingleResetPrice(lw::SkillType type) const = 0;
};

// The confirmation of one reset (made with its type, SkillTreeResetConfirmModel in skill_tree_reset.h).
class ISkillTreeResetConfirmModel {
 public:
  virtual ~ISkillTreeResetConfirmModel() = default;

  // Pays through the super cash's TrySpend, gives every spent point back and sets the trees' nodes to level 0. Too
  // little super cash opens the top-up and resets nothing; the answer says whether it reset.
  virtual bool ResetSkillTree() = 0;
  virtual SkillTreeResetType ResetType() const = 0;
  virtual double ResetCost() const = 0;
  virtual std::int64_t GetPossessedSkillPoints(lw::SkillType type) const = 0;
  virtual std::int64_t GetSpentSkillPoints(lw::SkillType type) const = 0;
  // The popup opened: the purchase funnel hears of the reset's kind.
  virtual void ConfirmationOpened() = 0;
  // The popup closed without a reset.
  virtual void Dismiss() = 0;
};

// Which trees the panel shows revealed, and which wait for their reveal animation. Made by the tree panel.
class ISkillTreeBranchUnlockAnimationModel {
 public:
  virtual ~ISkillTreeBranchUnlockAnimationModel() = default;

  virtual ReadOnlyProperty<bool> IsBranchUnlocked(lw::SkillType type) const = 0;
  virtual std::vector<lw::SkillType> GetBranchesToAnimate() const = 0;
  virtual bool NoAnimationIsPlaying() const = 0;
  virtual void SetBranchUnlocked(lw::SkillType type) = 0;
  virtual void AddBranchToSaveGame(lw::SkillType type) = 0;
  virtual void SetAnimationState(bool playing) = 0;
};

// ---- Skill-point packages ----

LW_ENUM(PackageCashType, Cash = 0, SuperCash = 1);
// The value is the number of points.
LW_ENUM(SkillpointPackageType, Single = 1, Ten = 10);

// How points of a tree are paid for in one currency. BuySkillsWithSuperCash (skill_point_purchase.h) is the super
// cash's; its packages and the node model's purchase of missing points go through it.
class IBuySkillsStrategy {
 public:
  virtual ~IBuySkillsStrategy() = default;

  virtual ReadOnlyProperty<double> CashResource() const = 0;
  virtual double GetCost(std::int64_t amount) const = 0;
  // Pays `cost` through the balance's TrySpend and then grants the points; refused, it grants nothing and says so.
  virtual bool OnSkillPointReceiving(std::int64_t amount, double cost, lw::SkillType type,
                                     bool isBuyingMissingSkillPoints) = 0;
};

// One package: a size of one tree's points for one currency.
class ISkillpointPackageModel {
 public:
  virtual ~ISkillpointPackageModel() = default;

  // The package's price now; NaN when it cannot be bought.
  virtual ReadOnlyProperty<double> NextSkillpointCost() const = 0;
  virtual ReactiveCommand<> BuySkillpointCommand() const = 0;
  virtual ReactiveCommand<> OpenSkillpointPurchaseConfirmationCommand() const = 0;
  virtual ReadOnlyProperty<bool> EnoughMoneyForNextSkillpoint() const = 0;
  // The points would take the tree past what it can absorb.
  virtual ReadOnlyProperty<bool> IsMaxSkillpoint() const = 0;
  // The balance covers the points that are missing to hold 10 unspent ones.
  virtual ReadOnlyProperty<bool> EnoughMoneyForNextSkillNodeUnlock() const = 0;
  virtual lw::SkillType SkillType() const = 0;
  virtual PackageCashType CurrencyType() const = 0;
  virtual lw::ContinentType ContinentType() const = 0;
  virtual int Amount() const = 0;
  virtual std::int64_t AllSkillPointNumber() const = 0;
  virtual double GetCost(std::int64_t amount) const = 0;
  // Without the command's conditions; false when the payment was refused and nothing was granted.
  virtual bool BuySkillPoints(std::int64_t amount, bool isBuyingMissingSkillPoints) = 0;
};

// Every package of the game level: per currency, size and tree.
class IAbstractSkillpointContainer {
 public:
  virtual ~IAbstractSkillpointContainer() = default;

  virtual std::vector<ISkillpointPackageModel*> AbstractSkillpointPackageModels() const = 0;
  virtual std::vector<ISkillpointPackageModel*> AllCashSkillpointPackageModels() const = 0;
  // Throws InvalidOperationError for a combination that the list lacks.
  virtual ISkillpointPackageModel& PackageModel(PackageCashType currency, SkillpointPackageType size,
                                                lw::SkillType type) const = 0;
};

// The stored progress of the skill tutorial (GeneralTutorialSavegame::SkillTutorialProgress), bound at the savegame
// level.
class ISkillTutorialPersistence {
 public:
  virtual ~ISkillTutorialPersistence() = default;

  virtual ReactiveProperty<lw::SkillTutorialProgress> Progress() const = 0;
};

}  // namespace lw
