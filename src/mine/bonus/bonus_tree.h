#pragma once

#include <string>
#include <vector>

#include "engine/reactive/property.h"
#include "mine/bonus/bonus_events.h"
#include "mine/bonus/bonus_node_type.h"

namespace lw {

// One multiplier. Its own factor collects the bonuses added to it, and its complete factor combines that with the
// parent's, so a bonus reaches every node below. Changes have rippled down before the call that made them returns.
class IBonusNode {
 public:
  virtual ~IBonusNode() = default;

  virtual ReadOnlyProperty<double> CompleteBonusFactor() const = 0;
  virtual ReadOnlyProperty<double> OwnBonusFactor() const = 0;
  // Whether the own factor differs from that of a fresh node.
  virtual ReadOnlyProperty<bool> IsBoosted() const = 0;

  // Multiplies the own factor by the bonus, which must not be 0; the idle cash and beam nodes add it instead. Disposing
  // the result takes the bonus away again, and publishes nothing. Dropping the result keeps it.
  virtual Disposable AddBonus(double bonus, bool suppressIdleCashRecalculation = false) = 0;

  virtual std::string Name() const = 0;
  // Null for the root.
  virtual IBonusNode* Parent() const = 0;
};

// For the developer tools. Every node of the tree is one.
class ICheatBonusNode : public IBonusNode {
 public:
  virtual void SetOwnBonusFactor(double factor) = 0;
  // The path from the root, a line for each node, with its own and its complete factor.
  virtual std::string ToString() const = 0;
};

// The one way in which features change production, prices and durations. A new tree is built for each game scene, and
// every feature adds its bonuses again.
class IBonusTree {
 public:
  virtual ~IBonusTree() = default;

  // For a node that does not exist GetNode gives null, and At throws KeyNotFoundError.
  virtual IBonusNode* GetNode(BonusNodeType type, int id = 0) const = 0;
  IBonusNode& At(BonusNodeType type, int id = 0) const;
  double CompleteFactor(BonusNodeType type, int id = 0) const { return At(type, id).CompleteBonusFactor().Value(); }

  // Throws ArgumentError when the node exists. Only the root has no parent.
  virtual IBonusNode& AddNode(IBonusNode* parent, BonusNodeType type, int id = 0) = 0;

  // In the order in which they were added.
  virtual std::vector<ICheatBonusNode*> GetAllNodes() const = 0;
};

// Each area of the open mine gets its manager nodes, and the complete nodes that its stats read, before its model is
// made.
namespace BonusNodeFactory {

void CreateCorridorNodes(IBonusTree& tree, int tier);
void CreateElevatorNodes(IBonusTree& tree);
void CreateWarehouseNodes(IBonusTree& tree);

}  // namespace BonusNodeFactory

}  // namespace lw
