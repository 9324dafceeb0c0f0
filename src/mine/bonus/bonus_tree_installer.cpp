/*
 * Lays out the bonus tree, and with it which bonuses reach which values. InstallBonusTree works
 * from the top down, because a node can be hung only under one that exists: continents come before
 * mines, and mines and upgrade costs before the fire skill nodes. The factory functions run after
 * it, once for each area, and extend the fire skill nodes with manager and complete nodes. Since
 * AddNode refuses duplicates and At refuses unknown nodes, a step that is repeated or run too
 * early throws.
 */
#include "mine/bonus/bonus_tree_installer.h"

#include "domain/gem_type.h"
#include "domain/mine_identifier.h"

namespace lw {
namespace {

// A node that further nodes are hung under.
struct Branch {
  // Returns the new node's branch, so chained calls go one layer deeper each time.
  Branch Add(BonusNodeType type, int id = 0) const { return {Tree, Tree.AddNode(&Node, type, id)}; }

  // Adds siblings, all directly under this node and with the same id.
  void AddAll(std::initializer_list<BonusNodeType> types, int id = 0) const {
    for (const BonusNodeType type : types) Add(type, id);
  }

  template <class Enum>
  void AddOnePer(BonusNodeType type) const {
    for (const Enum value : EnumValues<Enum>()) Add(type, static_cast<int>(value));
  }

  // Searches the whole tree by key, not just the nodes below this one.
  Branch Find(BonusNodeType type, int id = 0) const { return {Tree, Tree.At(type, id)}; }

  IBonusTree& Tree;
  IBonusNode& Node;
};

void AddUpgradeCostNodes(Branch root, const std::vector<ContinentType>& continents) {
  using enum BonusNodeType;
  // A continent's shaft price factor is the product down this path: 0.9 for all, 0.8 for the
  // continent and 1 for its shafts give 0.72.
  const Branch all = root.Add(AllUpgradeCostReduction);
  for (const ContinentType continent : continents) {
    const int id = static_cast<int>(continent);
    all.Add(ContinentUpgradeCostReduction, id)
        .AddAll({WarehouseUpgradeCostReduction, ElevatorUpgradeCostReduction, MineshaftUpgradeCostReduction}, id);
  }
}

void AddMineNodes(Branch continent, int mineId) {
  using enum BonusNodeType;
  // The passive income node sits above the mine's own node, so its factor reaches all three areas.
  const Branch mine = continent.Add(MineIncomePassive, mineId).Add(Mine, mineId);
  mine.Add(AllCorridors, mineId).AddAll({CorridorGainPerSecond, CorridorCapacity}, mineId);
  mine.Add(Elevator, mineId).AddAll({ElevatorLoadingSpeed, ElevatorCapacity}, mineId);
  mine.Add(Warehouse, mineId).AddAll({WarehouseLoadingSpeed, WarehouseCapacity}, mineId);
}

// Speeds hang under the root: the factors of a mine and its continent do not make anyone walk faster.
void AddFireSkillNodes(Branch root, int mineId, int continentId) {
  using enum BonusNodeType;
  // Fire skill nodes take id 0, so a tree has one set of them, for the selected mine.
  root.AddAll(
      {FireSkillAllCorridorsSpeedBonus, FireSkillWarehouseWorkerWalkingSpeedBonus, FireSkillElevatorSpeedBonus});

  // Prices follow the continent while output and capacity follow the mine, hence the two ids. The
  // selected mine must be among the owned ones, or Find throws for its nodes.
  root.Find(MineshaftUpgradeCostReduction, continentId).Add(FireSkillAllCorridorsUpgradeCostReduction);
  root.Find(CorridorGainPerSecond, mineId).Add(FireSkillAllCorridorsGainPerSecondBonus);
  root.Find(CorridorCapacity, mineId).Add(FireSkillAllCorridorsCapacityBonus);

  root.Find(WarehouseUpgradeCostReduction, continentId).Add(FireSkillWarehouseUpgradeCostReduction);
  root.Find(WarehouseLoadingSpeed, mineId).Add(FireSkillWarehouseWorkerLoadingSpeedBonus);
  root.Find(WarehouseCapacity, mineId).Add(FireSkillWarehouseWorkerCapacityBonus);

  root.Find(ElevatorUpgradeCostReduction, continentId).Add(FireSkillElevatorUpgradeCostReduction);
  root.Find(ElevatorLoadingSpeed, mineId).Add(FireSkillElevatorLoadingSpeedBonus);
  root.Find(ElevatorCapacity, mineId).Add(FireSkillElevatorCapacityBonus);
}

void AddGlobalNodes(Branch root) {
  using enum BonusNodeType;
  root.AddAll({UnlockCostCorridorBonus, MineShaftBeamPassive, ElevatorBeamPassive, HiringSuperManagerCostReduction,
               LevelingUpSuperManagerCostReduction, PromotingSuperManagerCostReduction,
               GroundWorkerResourceMultiplier});
  root.Add(AllGemRewardBonus).AddOnePer<GemType>(GemRewardBonus);
  // Three layers deep: a bonus on the first node lowers or raises the region cost factor of every
  // continent.
  root.Add(SuperManagerRegionUnlockCostBonus)
      .Add(RegionUnlockCostBonus)
      .AddOnePer<ContinentType>(ContinentRegionUnlockCostBonus);
  root.Add(RegionUnlockAdReduction).AddOnePer<MineType>(MineTypeRegionUnlockAdReduction);
  root.Add(PrestigeCostReduction).AddOnePer<ContinentType>(ContinentPrestigeCostReduction);
  root.Add(RegionUnlockDuration).AddOnePer<MineType>(MineTypeRegionUnlockDuration);
}

// An area has four chains of fire skill, manager and complete node. The enumeration lists the four of each layer in
// the same order, so the first chain says where the others are.
void AddAreaChains(IBonusTree& tree, int id, BonusNodeType fireSkill, BonusNodeType manager, BonusNodeType complete) {
  for (int chain = 0; chain < 4; ++chain) {
    const auto of = [chain](BonusNodeType first) {
      // With the corridor's kinds, chain 1 leads from FireSkillAllCorridorsCapacityBonus through
      // NormalManagerCorridorCapacityBonus to CompleteCorridorCapacityBonus.
      return static_cast<BonusNodeType>(static_cast<int>(first) + chain);
    };
    // The fire skill node is looked up with id 0 and shared; the id goes to the manager and
    // complete nodes alone.
    Branch{tree, tree.At(of(fireSkill))}.Add(of(manager), id).Add(of(complete), id);
  }
}

}  // namespace

void InstallBonusTree(IBonusTree& tree, const IMineIdentifierData& mines, const std::vector<int>& ownedMineIds,
                      int selectedMineId) {
  using enum BonusNodeType;
  const std::vector<ContinentType> continents = mines.AllContinents();
  // Throws if the tree already has a root, so a tree can be installed once.
  const Branch root{tree, tree.AddNode(nullptr, Root)};

  const Branch everything = root.Add(Everything);
  for (const ContinentType continent : continents) {
    everything.Add(ContinentIncomePassive, static_cast<int>(continent)).Add(Continent, static_cast<int>(continent));
  }
  // Kept apart from Everything, so bonuses on the production nodes do not reach idle cash through
  // the tree.
  const Branch idleCash = root.Add(IdleCash);
  for (const int mineId : ownedMineIds) {
    // Relies on the loop above having added the mine's continent. An id listed twice throws on its
    // second turn.
    AddMineNodes(root.Find(Continent, mines.GetContinentId(mineId)), mineId);
    idleCash.Add(MineIdleCash, mineId);
  }
  // Before the fire skill nodes, three of which hang under the selected continent's cost nodes.
  AddUpgradeCostNodes(root, continents);
  AddFireSkillNodes(root, selectedMineId, mines.GetContinentId(selectedMineId));
  AddGlobalNodes(root);
}

void BonusNodeFactory::CreateCorridorNodes(IBonusTree& tree, int tier) {
  using enum BonusNodeType;
  // Every tier's chains start at the same four fire skill nodes, so one skill bonus reaches all
  // shafts, while a manager's bonus stays with its own tier.
  AddAreaChains(tree, tier, FireSkillAllCorridorsUpgradeCostReduction, NormalManagerCorridorUpgradeCostReduction,
                CompleteCorridorUpgradeCostReduction);
}

void BonusNodeFactory::CreateElevatorNodes(IBonusTree& tree) {
  using enum BonusNodeType;
  // Id 0, as the open mine has one elevator.
  AddAreaChains(tree, 0, FireSkillElevatorUpgradeCostReduction, NormalManagerElevatorUpgradeCostReduction,
                CompleteElevatorUpgradeCostReduction);
}

void BonusNodeFactory::CreateWarehouseNodes(IBonusTree& tree) {
  using enum BonusNodeType;
  AddAreaChains(tree, 0, FireSkillWarehouseUpgradeCostReduction, NormalManagerWarehouseUpgradeCostReduction,
                CompleteWarehouseUpgradeCostReduction);
}

}  // namespace lw
