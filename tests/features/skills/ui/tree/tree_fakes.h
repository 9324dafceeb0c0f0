/*
 * Stands in for the skill models in the tree's tests, so that they need no running game. The fakes
 * keep reactive properties and hand out copies that share their value, so a test changes a field
 * or calls a setter and the code under test sees it at once. They derive nothing from one another:
 * a flag that would follow from points or from a parent has to be set by the test. Questions that
 * these tests don't ask get constant answers.
 */
#pragma once

#include <map>
#include <vector>

#include "analytics/transactions.h"
#include "features/skills/skills_interfaces.h"
#include "mine/economy/skill_points.h"
#include "support/transaction_log.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"

namespace lw {

// The points of the six trees, as plain numbers that a test sets.
class FakeSkillPoints final : public ISkillPointsModel {
 public:
  // One entry for each of the six trees, made one by one: copies of a ReactiveProperty share their
  // value, so filling the lists with copies of one would tie the trees together.
  FakeSkillPoints() {
    for (int i = 0; i < 6; ++i) {
      unspent_.emplace_back(0);
      possessed_.emplace_back(0);
      spent_.emplace_back(false);
    }
  }

  // Sets the total and doesn't add to it: Possess with 9 and then 10 leaves 10.
  void Possess(SkillType type, std::int64_t points) { possessed_[Index(type)].Set(points); }
  // Works one way; a tree marked as spent stays so for the life of the fake.
  void Spend(SkillType type) { spent_[Index(type)].Set(true); }

  // The balance wants a log it can write to while this method is const, hence the const_cast on
  // the fake's own log.
  CountBalance GetSkillPoints(SkillType type) const override {
    return {unspent_[Index(type)], TransactionData{}, const_cast<TransactionLog&>(log_)};
  }
  // This and the reward count answer with a new property on each call, tied to nothing that
  // Possess sets.
  ReactiveProperty<std::int64_t> GetPurchasedSkillPoints(SkillType) const override { return {}; }
  ReactiveProperty<std::int64_t> GetDailyRewardSkillPoints(SkillType) const override { return {}; }
  ReadOnlyProperty<std::int64_t> GetPossessedSkillPoints(SkillType type) const override {
    return possessed_[Index(type)];
  }
  ReadOnlyProperty<std::int64_t> GetSpentSkillPointsOfType(SkillType) const override { return {}; }
  ReadOnlyProperty<bool> HasAnySkillPointsSpentOfType(SkillType type) const override { return spent_[Index(type)]; }
  // Independent of Spend, which marks a single tree and leaves this one false.
  ReadOnlyProperty<bool> AnySkillPointsSpent() const override { return any_; }
  bool IsSkillTypeUnlocked(SkillType) const override { return true; }
  // A new subject that nobody else holds, so a subscriber never hears from it.
  Observable<Unit> SkillPointIncreasedStream() const override { return Subject<>(); }

 private:
  // The enum value serves as the index. It must lie between 0 and 5, since the lists are read
  // without a range check.
  static std::size_t Index(SkillType type) { return static_cast<std::size_t>(type); }

  std::vector<ReactiveProperty<std::int64_t>> unspent_, possessed_;
  std::vector<ReactiveProperty<bool>> spent_;
  ReactiveProperty<bool> any_{false};
  TransactionLog log_;
};

// A node whose state a test sets directly.
class FakeSkillNode final : public ISkillNodeModel {
 public:
  // The parent may be null, which makes the node a root. It isn't owned and must outlive this
  // node. The type is written lw::SkillType because the method SkillType hides the plain name
  // inside the class.
  FakeSkillNode(int id, lw::SkillType type, FakeSkillNode* parent) : id_(id), type_(type), parent_(parent) {}

  ISkillNodeModel* Parent() const override { return parent_; }
  int Id() const override { return id_; }
  // The returned copy shares its value with the public field, so a test that sets level later
  // still reaches whoever holds the property.
  ReactiveProperty<int> SkillLevel() const override { return level; }
  ReadOnlyProperty<bool> HasEnoughSkillPointsToUnlock() const override { return enoughPoints; }
  ReadOnlyProperty<bool> IsParentUnlocked() const override { return parentUnlocked; }
  ReadOnlyProperty<bool> CanBeUpgraded() const override { return canBeUpgraded; }
  ReadOnlyProperty<bool> IsActive() const override { return active; }
  ReactiveCommand<> BuySkillCommand() const override { return buy; }
  // The level isn't held to this maximum; a test may set 7.
  int MaxLevel() const override { return 5; }
  bool IsMajorSkill() const override { return false; }
  lw::SkillType SkillType() const override { return type_; }
  std::int64_t SkillPointCost() const override { return 2; }
  double ParamX() const override { return paramX; }
  std::int64_t NextSkillPointCost() const override { return 3; }
  double NextParamX() const override { return nextParamX; }
  double ParamY() const override { return -1; }
  std::int64_t GetOutstandingSkillPoints() const override { return 0; }
  bool IsSkillTypeUnlocked() const override { return true; }

  ReactiveProperty<int> level{0};
  // By these defaults a fresh node is next to open but short of points: its parent is unlocked, it
  // could be upgraded, and it isn't active.
  ReactiveProperty<bool> enoughPoints{false}, parentUnlocked{true}, canBeUpgraded{true}, active{false};
  // Executing it changes no level or points here; the fake attaches nothing to it.
  ReactiveCommand<> buy;
  double paramX = 1;
  double nextParamX = 1.1;

 private:
  int id_;
  lw::SkillType type_;
  FakeSkillNode* parent_;
};

// Rows of "SkillNode" for the layout: id, parent, direction and skips; every node is Regular unless given a type.
class FakeSkillNodeData final : public ISkillNodeData {
 public:
  // Id and Parent come first and the rest has defaults, so {4, 2} is a full row: node 4 straight
  // above node 2, Regular, without skips. The tests give a root a negative parent.
  struct Row {
    int Id, Parent;
    SkillNodeAlignment Direction = SkillNodeAlignment::Up;
    int SkipX = 0, SkipY = 0;
    lw::SkillType Type = lw::SkillType::Regular;
  };
  explicit FakeSkillNodeData(std::vector<Row> rows) : rows_(std::move(rows)) {}

  // The ids come in the order of the rows, unsorted.
  std::vector<int> GetSkillIDs() const override {
    std::vector<int> ids;
    for (const Row& row : rows_) ids.push_back(row.Id);
    return ids;
  }
  // Children keep the order of the rows, which decides the order in which a layout visits them. A
  // leaf gives an empty list, and so does an id that the table lacks.
  std::vector<int> GetChildIDs(int id) const override {
    std::vector<int> ids;
    for (const Row& row : rows_) {
      if (row.Parent == id) ids.push_back(row.Id);
    }
    return ids;
  }
  // Answers taken from a row go through Of and throw for an unknown id, while the constant ones
  // below accept any id.
  lw::SkillType SkillType(int id) const override { return Of(id).Type; }
  int ParentID(int id) const override { return Of(id).Parent; }
  int EffectID(int) const override { return 2; }
  SkillNodeType GetSkillNodeType(int) const override { return SkillNodeType::AllMinesSkillNode; }
  int MaxSkillLevel(int) const override { return 5; }
  std::int64_t SkillCost(int, int) const override { return 1; }
  bool IsMajorSkill(int) const override { return false; }
  std::int64_t MaxSkillPointsPerSkill(int) const override { return 5; }
  std::int64_t MaxSkillPointsInPath(lw::SkillType) const override { return 5; }
  double ParamX(int, int) const override { return 1; }
  double ParamY(int, int) const override { return -1; }
  SkillNodeAlignment GetAlignment(int id) const override { return Of(id).Direction; }
  int SkipNodePosX(int id) const override { return Of(id).SkipX; }
  int SkipNodePosY(int id) const override { return Of(id).SkipY; }

 private:
  // Searches from the top, so the first of two rows with the same id wins. The reference points
  // into rows_, which doesn't change after construction. An unknown id throws instead of giving a
  // made-up row.
  const Row& Of(int id) const {
    for (const Row& row : rows_) {
      if (row.Id == id) return row;
    }
    throw KeyNotFoundError(std::to_string(id));
  }

  std::vector<Row> rows_;
};

// The tutorial's flags, which a test sets.
class FakeSkillTutorial final : public ISkillTutorialModel {
 public:
  // Three answers share the building flag: this one, the arrow and the arrow that closes the shop.
  // Likewise unlock answers both for the unlock step and for the tutorial being active, so a test
  // can't set these apart.
  ReadOnlyProperty<bool> ShouldShowSkillBuildingTutorial() const override { return building; }
  ReadOnlyProperty<bool> ShouldShowSkillUnlockTutorial() const override { return unlock; }
  ReadOnlyProperty<int> PurchasableSkillpointsForShopTutorial() const override {
    return ReadOnlyProperty<int>::Constant(0);
  }
  ReadOnlyProperty<bool> ShouldShowSkillTutorialArrow() const override { return building; }
  ReadOnlyProperty<bool> ShouldShowCloseShopArrowTutorial() const override { return building; }
  ReadOnlyProperty<bool> IsTutorialActive() const override { return unlock; }
  ReadOnlyProperty<bool> HasUnlockedSkillBuilding() const override { return unlocked; }
  bool HasBoughtFirstSkill() const override { return false; }
  void UnlockSkillBuilding() override {}
  // Counts the calls, so a test can tell how often a purchase was reported. HasBoughtFirstSkill
  // stays false regardless.
  void BuySkill() override { ++skillsBought; }

  // The building counts as unlocked from the start, while the hints begin switched off.
  ReactiveProperty<bool> building{false}, unlock{false}, unlocked{true};
  int skillsBought = 0;
};

}  // namespace lw
