#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "features/skills/skills_interfaces.h"
#include "framework/tables/abstract_importer.h"
#include "framework/tables/table_importer.h"

namespace lw {

class Table;

// "SkillNode" and "SkillLevels", checked as they are read: a row that breaks a rule of the trees fails the load with a
// content error naming the row.
class SkillNodeImporter final : public Implements<TableImporter, ISkillNodeData> {
 public:
  LW_INJECT(SkillNodeImporter());
  explicit SkillNodeImporter(const TableLoader& load);

  std::vector<int> GetSkillIDs() const override { return ids_; }
  std::vector<int> GetChildIDs(int id) const override;
  lw::SkillType SkillType(int id) const override { return Node(id).Type; }
  int ParentID(int id) const override { return Node(id).ParentId; }
  int EffectID(int id) const override { return static_cast<int>(Node(id).Kind); }
  SkillNodeType GetSkillNodeType(int id) const override { return Node(id).Kind; }
  int MaxSkillLevel(int id) const override { return Node(id).MaxLevel; }
  std::int64_t SkillCost(int id, int level) const override { return Level(id, level).SkillPoints; }
  bool IsMajorSkill(int id) const override { return Node(id).IsMajor; }
  std::int64_t MaxSkillPointsPerSkill(int id) const override { return Node(id).MaxSkillPoints; }
  std::int64_t MaxSkillPointsInPath(lw::SkillType type) const override;
  double ParamX(int id, int level) const override { return Level(id, level).ParamX; }
  double ParamY(int id, int level) const override { return Level(id, level).ParamY; }
  SkillNodeAlignment GetAlignment(int id) const override { return Node(id).Alignment; }
  int SkipNodePosX(int id) const override { return Node(id).SkipX; }
  int SkipNodePosY(int id) const override { return Node(id).SkipY; }

 private:
  struct NodeRow {
    int ParentId = 0;
    SkillNodeAlignment Alignment{};
    int SkipX = 0;
    int SkipY = 0;
    SkillNodeType Kind{};
    lw::SkillType Type{};
    int MaxLevel = 0;
    std::int64_t MaxSkillPoints = 0;
    bool IsMajor = false;
  };
  struct LevelRow {
    double ParamX = 1;
    double ParamY = 0;
    std::int64_t SkillPoints = 0;
  };

  void Read(const TableLoader& load) override;
  void ReadNodes(const Table& table);
  void ReadLevels(const Table& table);
  // Every node has each level from 0 to its top, and hangs under a node of its own tree or under its tree's root.
  void CheckTrees() const;

  const NodeRow& Node(int id) const;
  const LevelRow& Level(int id, int level) const;

  std::vector<int> ids_;
  std::map<int, NodeRow> nodes_;
  std::map<int, std::map<int, LevelRow>> levels_;
};

// "SkillPointCosts" and the building's price in "Misc". Checked at load: the points are numbered 1, 2, ... without a
// gap, and there is a row for every point that the largest tree takes.
class SkillPointCostsImporter final
    : public Implements<AbstractImporter, ISkillPointCostsData, ISkillPointCostDataAbTest> {
 public:
  LW_INJECT(SkillPointCostsImporter(ISkillNodeData& nodes)) : nodes_(nodes) {}
  SkillPointCostsImporter(ISkillNodeData& nodes, const TableLoader& load, double buildingCost);

  std::int64_t MaxSkillpointAmount() const override { return static_cast<std::int64_t>(rows_.size()); }
  double SuperCashCost() const override { return Row(1).SuperCashCost; }
  double Cost(std::int64_t skillPointNo) const override { return Row(skillPointNo).Cost; }
  double SkillBuildingUnlockCost() const override { return buildingCost_; }
  double CostHigherPrice(std::int64_t skillPointNo) const override { return Row(skillPointNo).CostHigherPrice; }
  double CostEarlierSkillUnlock(std::int64_t skillPointNo) const override {
    return Row(skillPointNo).CostEarlierSkillUnlock;
  }

 private:
  struct PointRow {
    double Cost = 0;
    double SuperCashCost = 0;
    double CostEarlierSkillUnlock = 0;
    double CostHigherPrice = 0;
  };

  void Setup() override;
  void Read(const Table& table, double buildingCost);
  const PointRow& Row(std::int64_t skillPointNo) const;

  ISkillNodeData& nodes_;
  std::vector<PointRow> rows_;
  double buildingCost_ = 0;
};

// "SkillReset": a row per tree, none negative.
class SkillResetImporter final : public Implements<AbstractImporter, ISkillResetData> {
 public:
  LW_INJECT(SkillResetImporter());
  explicit SkillResetImporter(const Table& table);

  int CostForResetSkillType(SkillTreeResetType type) const override;

 private:
  struct ResetRow {
    int SCCost = 0;
    int CostAll = 0;
  };

  void Setup() override;
  void Read(const Table& table);

  std::map<int, ResetRow> rows_;
};

}  // namespace lw
