/*
 * Loads and checks the skill trees, the prices of skill points and the prices of resets, then
 * answers lookups on them from memory. Nodes are read before levels, because each level row is
 * checked against its node, and the tree check comes last, when both tables are complete. The
 * point prices depend on the nodes: their table must cover the largest tree, so the node data has
 * to be loaded first. A broken rule ends the load with an error, so the lookups can rely on
 * complete levels, gapless point numbers and a reset row per tree.
 */
#include "features/skills/skill_importers.h"

#include <fmt/core.h>
#include <cmath>
#include <limits>

#include "domain/gem_type.h"
#include "domain/mainland_types.h"
#include "domain/manager_types.h"
#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "managers/model/manager_data.h"

namespace lw {

namespace {

// Dawn's trees may absorb this many points, whatever its rows add up to.
constexpr std::int64_t DawnMaxSkillPoints = 1088;

// The sign is tested before the cast because the cast cuts toward zero: -0.5 would otherwise pass
// as 0. A fraction above 0 is cut too, so 2.7 is checked as 2.
bool NamesAContinent(double paramY) {
  return paramY >= 0 && IsDefined(static_cast<ContinentType>(static_cast<int>(paramY)));
}

// A range test on the enumerators' order: a kind declared between these two joins the group and
// must then have ParamY 0.
bool IsSuperManagerCostKind(SkillNodeType kind) {
  return kind >= SkillNodeType::HiringSmCostReduction && kind <= SkillNodeType::PromotingSmCostReduction;
}

bool NamesContinentNode(SkillNodeType kind) {
  return kind == SkillNodeType::ContinentMines || kind == SkillNodeType::MainlandAllBoost ||
         (kind >= SkillNodeType::WarehouseUpgradeCost && kind <= SkillNodeType::AllUpgradeCost);
}

// The target that the node's kind asks of ParamY, or why it is not one.
std::optional<std::string> TargetProblem(SkillNodeType kind, double paramY) {
  // Must stay first, since the checks below cast ParamY to int and neither NaN nor infinity has an
  // int value.
  if (!std::isfinite(paramY)) return "ParamY is not a number";
  if (IsSuperManagerCostKind(kind) && paramY != 0) return "ParamY must be 0 for this EffectId";
  if (NamesContinentNode(kind) && !NamesAContinent(paramY)) return "ParamY must name a continent for this EffectId";
  // This family writes 0 for all mine types, so the -1 that other kinds use for that would match
  // no entry.
  if (kind == SkillNodeType::BarrierAdDuration && paramY == -1) return "ParamY -1 names no barrier-ad skill";
  // Rounds to the nearest number, as the config lookup does: 6.9999 names effect 7 here, while the
  // checks below would cut it to 6.
  if (kind == SkillNodeType::ManagerEffect &&
      !IsDefined(static_cast<lw::ManagerEffect>(static_cast<int>(std::nearbyint(paramY))))) {
    return "ParamY names no manager effect";
  }
  const bool namesArea = kind == SkillNodeType::ManagerEffectDuration || kind == SkillNodeType::ManagerCooldown ||
                         kind == SkillNodeType::MainlandAreaBoost;
  if (namesArea && !IsDefined(static_cast<ManagerArea>(static_cast<int>(paramY)))) return "ParamY names no area";
  if (kind == SkillNodeType::MainlandDifficultyBoost &&
      !IsDefined(static_cast<MainlandDifficulty>(static_cast<int>(paramY)))) {
    return "ParamY names no mainland difficulty";
  }
  if (kind == SkillNodeType::GemRewardBoost && !IsDefined(static_cast<GemType>(static_cast<int>(paramY)))) {
    return "ParamY names no gem";
  }
  // Kinds without a rule above accept a ParamY of any finite value.
  return std::nullopt;
}

}  // namespace

// ---- SkillNodeImporter ----

SkillNodeImporter::SkillNodeImporter() = default;

SkillNodeImporter::SkillNodeImporter(const TableLoader& load) {
  ReadFrom(load);
}

// The order is fixed: ReadLevels looks up each row's node for its kind and top level, and
// CheckTrees needs all nodes, since a parent may stand below its child in the table.
void SkillNodeImporter::Read(const TableLoader& load) {
  ReadNodes(load("SkillNode"));
  ReadLevels(load("SkillLevels"));
  CheckTrees();
}

void SkillNodeImporter::ReadNodes(const Table& table) {
  for (TableRow row : table) {
    const int id = row.Int("SkillID");
    const auto kind = row.Enum<SkillNodeType>("EffectId");
    // A root is never a row. Nodes refer to it by a negative ParentId, which CheckTrees works out
    // from the tree.
    if (!IsDefined(kind) || kind == SkillNodeType::Root) row.Fail("EffectId names no kind of skill");
    const auto type = row.Enum<lw::SkillType>("SkillPathID");
    if (!IsDefined(type)) row.Fail("SkillPathID names no tree");
    const auto alignment = row.Enum<SkillNodeAlignment>("GrowDirection");
    if (!IsDefined(alignment)) row.Fail("GrowDirection names no direction");
    const NodeRow node{.ParentId = row.Int("ParentId"),
                       .Alignment = alignment,
                       .SkipX = row.Int("SkipX"),
                       .SkipY = row.Int("SkipY"),
                       .Kind = kind,
                       .Type = type,
                       .MaxLevel = row.Int("MaxLevel"),
                       .MaxSkillPoints = static_cast<std::int64_t>(row.Double("MaxSkillPoints")),
                       .IsMajor = row.Bool("IsMajor")};
    // Keeps skills apart from the roots, whose ids are negative.
    if (id <= 0) row.Fail("SkillID must be above 0");
    if (node.MaxLevel < 1) row.Fail("MaxLevel must be at least 1");
    // emplace leaves the first row in place and reports false for a second one with the same id.
    if (!nodes_.emplace(id, node).second) row.Fail(fmt::format("the SkillID {} stands twice", id));
    // Keeps the order of the table, which GetSkillIDs and GetChildIDs hand out; nodes_ itself is
    // sorted by id.
    ids_.push_back(id);
  }
}

void SkillNodeImporter::ReadLevels(const Table& table) {
  for (TableRow row : table) {
    const int id = row.Int("SkillID");
    const int level = row.Int("SkillLevel");
    const auto node = nodes_.find(id);
    // The next line dereferences the node, so this relies on Fail not returning.
    if (node == nodes_.end()) row.Fail(fmt::format("no skill has the SkillID {}", id));
    if (level < 0 || level > node->second.MaxLevel) row.Fail(fmt::format("the skill {} has no level {}", id, level));
    const LevelRow values{.ParamX = row.Double("ParamX"),
                          .ParamY = row.Double("ParamY"),
                          .SkillPoints = static_cast<std::int64_t>(row.Double("SkillPoints"))};
    // Effects multiply by ParamX's ratio from level to level, and a node applies its level-0 value when it is made.
    if (!std::isfinite(values.ParamX) || values.ParamX == 0) row.Fail("ParamX must be a number other than 0");
    // A start of 1 makes the ratio to a later level equal that level's ParamX: from 1 to 1.2 is a
    // factor of 1.2.
    if (level == 0 && values.ParamX != 1) row.Fail("ParamX must be 1 at level 0");
    if (values.SkillPoints < 0) row.Fail("SkillPoints must not be negative");
    if (const auto problem = TargetProblem(node->second.Kind, values.ParamY)) row.Fail(*problem);
    if (!levels_[id].emplace(level, values).second) {
      row.Fail(fmt::format("Skill {} contains duplicate level: {}", id, level));
    }
  }
}

// Duplicates and levels out of range were refused while reading, so this leaves exactly MaxLevel +
// 1 rows per node: a top level of 5 means six rows, 0 to 5.
void SkillNodeImporter::CheckTrees() const {
  for (const int id : ids_) {
    const NodeRow& node = nodes_.at(id);
    for (int level = 0; level <= node.MaxLevel; ++level) {
      // Looked up with find so that a node without a single level row is reported as lacking level
      // 0.
      const auto levels = levels_.find(id);
      if (levels == levels_.end() || !levels->second.contains(level)) {
        throw ContentError("tables/SkillLevels.csv", 0, fmt::format("the skill {} lacks its level {}", id, level));
      }
    }
    // The tree with enum value 0 has root -1, the one with value 2 has root -3. Adding 1 keeps the
    // first root from being 0.
    const int root = -(static_cast<int>(node.Type) + 1);
    const auto parent = nodes_.find(node.ParentId);
    const bool underOwnTree = node.ParentId == root || (parent != nodes_.end() && parent->second.Type == node.Type);
    if (!underOwnTree) {
      throw ContentError("tables/SkillNode.csv", 0,
                         fmt::format("the skill {} hangs under {}, which is neither a skill of its tree nor its "
                                     "tree's root {}",
                                     id, node.ParentId, root));
    }
  }
}

// Scans all nodes on each call. A root's negative id works as well, since it is only compared with
// ParentId, and an id without children, even an unknown one, gives an empty list.
std::vector<int> SkillNodeImporter::GetChildIDs(int id) const {
  std::vector<int> children;
  for (const int child : ids_) {
    if (nodes_.at(child).ParentId == id) children.push_back(child);
  }
  return children;
}

// Sums the rows' MaxSkillPoints except for Dawn, whose total is fixed. A tree without nodes gives
// 0.
std::int64_t SkillNodeImporter::MaxSkillPointsInPath(lw::SkillType type) const {
  if (type == lw::SkillType::Dawn) return DawnMaxSkillPoints;
  std::int64_t sum = 0;
  for (const auto& [id, node] : nodes_) {
    if (node.Type == type) sum += node.MaxSkillPoints;
  }
  return sum;
}

// The root ids have no row, so asking for one throws like any unknown id.
const SkillNodeImporter::NodeRow& SkillNodeImporter::Node(int id) const {
  const auto found = nodes_.find(id);
  if (found == nodes_.end()) throw KeyNotFoundError(fmt::format("There is no skill {}", id));
  return found->second;
}

const SkillNodeImporter::LevelRow& SkillNodeImporter::Level(int id, int level) const {
  const auto levels = levels_.find(id);
  if (levels == levels_.end()) throw KeyNotFoundError(fmt::format("There is no skill {}", id));
  const auto found = levels->second.find(level);
  if (found == levels->second.end()) throw KeyNotFoundError(fmt::format("The skill {} has no level {}", id, level));
  return found->second;
}

// ---- SkillPointCostsImporter ----

SkillPointCostsImporter::SkillPointCostsImporter(ISkillNodeData& nodes, const TableLoader& load, double buildingCost)
    : nodes_(nodes) {
  Read(load("SkillPointCosts"), buildingCost);
}

// Filled rows mean the table is loaded. Reading it again would append to them and fail at once:
// after three rows, SkillPointNo 1 is not the expected 4.
void SkillPointCostsImporter::Setup() {
  if (!rows_.empty()) return;
  // Read asks the nodes for the size of each tree, so they must be loaded by now. An
  // implementation that is not an importer is used as it is.
  if (auto* importer = dynamic_cast<AbstractImporter*>(&nodes_)) importer->Initialize();
  Read(Table::Load("SkillPointCosts"), MiscDoubleParam("SkillBuildingUnlockCost"));
}

void SkillPointCostsImporter::Read(const Table& table, double buildingCost) {
  for (TableRow row : table) {
    const auto number = static_cast<std::int64_t>(row.Double("SkillPointNo"));
    // The position in rows_ stands in for the number, which is not stored, so a gap or a swapped
    // row would shift the prices of all later points.
    if (number != static_cast<std::int64_t>(rows_.size()) + 1) {
      row.Fail(fmt::format("SkillPointNo must be {}, the number after the row above", rows_.size() + 1));
    }
    const PointRow point{.Cost = row.Double("Cost"),
                         .SuperCashCost = row.Double("SuperCashCost"),
                         .CostEarlierSkillUnlock = row.Double("CostEarlierSkillUnlock"),
                         .CostHigherPrice = row.Double("CostHigherPrice")};
    for (const double price : {point.Cost, point.SuperCashCost, point.CostEarlierSkillUnlock, point.CostHigherPrice}) {
      if (!std::isfinite(price) || price < 0) row.Fail("a price must be a number not below 0");
    }
    rows_.push_back(point);
  }
  // Dawn counts with its fixed 1088, so the table needs at least that many rows even if the other
  // trees are smaller.
  std::int64_t largest = 0;
  for (const lw::SkillType type : EnumValues<lw::SkillType>())
    largest = std::max(largest, nodes_.MaxSkillPointsInPath(type));
  if (static_cast<std::int64_t>(rows_.size()) < largest) {
    throw ContentError("tables/SkillPointCosts.csv", 0,
                       fmt::format("has {} points, but the largest tree takes {}", rows_.size(), largest));
  }
  if (!std::isfinite(buildingCost) || buildingCost < 0) {
    throw ContentError("tables/Misc.csv", 0, "SkillBuildingUnlockCost must be a number not below 0");
  }
  buildingCost_ = buildingCost;
}

// Points count from 1 and the vector from 0: point 1 is rows_[0]. SuperCashCost also comes through
// here for point 1, so it throws while no rows are loaded.
const SkillPointCostsImporter::PointRow& SkillPointCostsImporter::Row(std::int64_t skillPointNo) const {
  if (skillPointNo < 1 || skillPointNo > static_cast<std::int64_t>(rows_.size())) {
    throw KeyNotFoundError(fmt::format("There is no skill point {}", skillPointNo));
  }
  return rows_[static_cast<std::size_t>(skillPointNo - 1)];
}

// ---- SkillResetImporter ----

SkillResetImporter::SkillResetImporter() = default;

SkillResetImporter::SkillResetImporter(const Table& table) {
  Read(table);
}

void SkillResetImporter::Setup() {
  if (!rows_.empty()) return;
  Read(Table::Load("SkillReset"));
}

void SkillResetImporter::Read(const Table& table) {
  for (TableRow row : table) {
    const int path = row.Int("PathID");
    if (!IsDefined(static_cast<lw::SkillType>(path))) row.Fail("PathID names no tree");
    const ResetRow reset{.SCCost = row.Int("SCCost"), .CostAll = row.Int("CostAll")};
    if (reset.SCCost < 0 || reset.CostAll < 0) row.Fail("a price must not be negative");
    if (!rows_.emplace(path, reset).second) row.Fail(fmt::format("the PathID {} stands twice", path));
  }
  // Demanding a row for every tree here spares CostForResetSkillType a missing price later.
  for (const lw::SkillType type : EnumValues<lw::SkillType>()) {
    if (!rows_.contains(static_cast<int>(type))) {
      throw ContentError("tables/SkillReset.csv", 0, "has no row for the tree " + EnumName(type));
    }
  }
}

// The price for all trees is read from the row with PathID 0 alone; CostAll in other rows is
// checked but not used here. For a single tree, the reset type's number is taken as the PathID.
int SkillResetImporter::CostForResetSkillType(SkillTreeResetType type) const {
  if (type == SkillTreeResetType::All) return rows_.at(0).CostAll;
  const auto found = rows_.find(static_cast<int>(type));
  if (found == rows_.end()) throw KeyNotFoundError("There is no reset price for " + EnumName(type));
  return found->second.SCCost;
}

}  // namespace lw
