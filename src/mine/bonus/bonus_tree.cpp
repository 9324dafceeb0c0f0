/*
 * Holds the bonus tree's nodes and keeps their complete factors current by pushing a change down
 * from the node where it happened. AddNode picks a node's formula once, from its kind and id, and
 * the node then links itself under its parent and computes its first value. Later changes, whether
 * a bonus comes, goes or is overridden, meet in SetOwnBonusFactor, which stores the own factor and
 * recomputes the node and all below it. Reading a factor is therefore a plain look at a stored
 * value.
 */
#include "mine/bonus/bonus_tree.h"

#include <fmt/core.h>

#include <cmath>

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "engine/core/numeric.h"
#include "framework/events/event_bus.h"
#include "mine/bonus/bonus_tree_installer.h"
#include "utility/collections/comparers.h"

namespace lw {
namespace {

// How a node's own factor and its parent make the complete factor.
enum class CompleteStrategy { Root, Multiplicative, Additive, SquareRoot, Manager };

CompleteStrategy CompleteStrategyOf(BonusNodeType type, bool isEventMine) {
  using enum BonusNodeType;
  // Inclusive at both ends, and dependent on the order in which BonusNodeType lists its values.
  const auto isAmong = [type](BonusNodeType first, BonusNodeType last) { return type >= first && type <= last; };

  // IdleCash hangs under the root but takes nothing from it, so its complete factor is its own.
  if (type == Root || type == IdleCash) return CompleteStrategy::Root;
  if (type == MineIdleCash || type == MineShaftBeamPassive || type == ElevatorBeamPassive)
    return CompleteStrategy::Additive;
  // In the event mine an own factor of 4 under an inherited 9 gives 6 instead of 36.
  if (isEventMine && (type == AllCorridors || type == Elevator || type == Warehouse))
    return CompleteStrategy::SquareRoot;
  if (isAmong(NormalManagerCorridorUpgradeCostReduction, NormalManagerCorridorGainPerSecondBonus) ||
      isAmong(NormalManagerElevatorUpgradeCostReduction, NormalManagerElevatorLoadingSpeedBonus) ||
      isAmong(NormalManagerWarehouseUpgradeCostReduction, NormalManagerWarehouseWalkingSpeedBonus)) {
    return CompleteStrategy::Manager;
  }
  return CompleteStrategy::Multiplicative;
}

}  // namespace

// The tree's map owns the nodes; parent and child links are raw pointers into it. Shared ownership
// is there so that AddBonus can hand out weak references.
class BonusNode final : public ICheatBonusNode, public std::enable_shared_from_this<BonusNode> {
 public:
  BonusNode(BonusNode* parent, BonusNodeType type, int id, CompleteStrategy strategy, IEventBus& bus)
      : parent_(parent), type_(type), id_(id), strategy_(strategy), bus_(bus) {
    // Linked before the first computation, which reads the parent's present complete factor, so a
    // node added late still picks up bonuses given earlier further up.
    if (parent_) parent_->children_.push_back(this);
    SetOwnBonusFactor(DefaultFactor());
  }

  ReadOnlyProperty<double> CompleteBonusFactor() const override { return complete_; }
  ReadOnlyProperty<double> OwnBonusFactor() const override { return own_; }
  ReadOnlyProperty<bool> IsBoosted() const override { return isBoosted_; }
  std::string Name() const override { return GetName(type_, id_); }
  IBonusNode* Parent() const override { return parent_; }

  Disposable AddBonus(double bonus, bool suppressIdleCashRecalculation) override {
    // Rounded to ten decimals before use. The handle below captures the rounded value, so exactly
    // what was added is subtracted again.
    if (IsAdditive()) bonus = Round(bonus * 1e10) / 1e10;
    ++bonusCount_;
    SetOwnBonusFactor(IsAdditive() ? own_.Value() + bonus : own_.Value() * bonus);
    if (!suppressIdleCashRecalculation) bus_.Publish<BonusTreeChangedUpdateIdleCashEvent>();
    // The weak reference lets a handle outlive the tree: disposing it then does nothing.
    return Disposable([weakNode = weak_from_this(), bonus] {
      if (const auto node = weakNode.lock()) node->RemoveBonus(bonus);
    });
  }

  // The flag comes last, so that whoever watches it reads the new factors.
  void SetOwnBonusFactor(double factor) override {
    own_.Set(factor);
    Recompute();
    isBoosted_.Set(!DoubleComparer::AlmostEqual(own_.Value(), DefaultFactor()));
  }

  std::string ToString() const override {
    if (!parent_) return Name();
    return fmt::format("{}\n{}: {}  T: {}", parent_->ToString(), Name(), own_.Value(), complete_.Value());
  }

 private:
  // IdleCash is named here because its strategy is Root, which says how it inherits but not that
  // its bonuses are summed.
  bool IsAdditive() const { return strategy_ == CompleteStrategy::Additive || type_ == BonusNodeType::IdleCash; }
  double DefaultFactor() const { return IsAdditive() ? 0 : 1; }

  void RemoveBonus(double bonus) {
    // Without the reset, rounding would pile up over the many effects of a long session.
    if (--bonusCount_ == 0) return SetOwnBonusFactor(DefaultFactor());
    // Undoes one bonus whatever the order: 2 and 1.5 make 3, and taking away the 2 leaves 1.5.
    SetOwnBonusFactor(IsAdditive() ? own_.Value() - bonus : own_.Value() / bonus);
  }

  void Recompute() {
    // Has to precede the children, since their Combine reads this node's complete factor.
    complete_.Set(Combine(own_.Value()));
    // By index, since a subscriber may add nodes.
    for (std::size_t child = 0; child < children_.size(); ++child) children_[child]->Recompute();
  }

  double Combine(double own) const {
    if (strategy_ == CompleteStrategy::Root) return own;
    const double inherited = parent_->complete_.Value();
    if (strategy_ == CompleteStrategy::Additive) return own + inherited;
    if (strategy_ == CompleteStrategy::SquareRoot) return std::sqrt(own * inherited);
    // A manager node's parent holds the skill that strengthens the manager's effect, so it only counts during one.
    const bool skipsParent = strategy_ == CompleteStrategy::Manager && DoubleComparer::AlmostEqual(own, 1);
    // Say the skill's own factor is 1.5 and its complete factor 3. A manager node at 1 gives 3 /
    // 1.5 = 2, as if the skill were absent; at 4 it gives 4 * 3 = 12.
    return skipsParent ? own * inherited / parent_->own_.Value() : own * inherited;
  }

  BonusNode* parent_;
  BonusNodeType type_;
  int id_;
  CompleteStrategy strategy_;
  IEventBus& bus_;
  std::vector<BonusNode*> children_;
  // Bonuses added and not yet disposed. A factor set directly is not counted.
  int bonusCount_ = 0;
  ReactiveProperty<double> own_;
  ReactiveProperty<double> complete_;
  ReactiveProperty<bool> isBoosted_;
};

IBonusNode& IBonusTree::At(BonusNodeType type, int id) const {
  if (IBonusNode* node = GetNode(type, id)) return *node;
  throw KeyNotFoundError("The bonus tree has no node " + GetName(type, id));
}

BonusTree::BonusTree(IMineIdentifierData& mines, IEventBus& bus) : mines_(mines), bus_(bus) {}

IBonusNode* BonusTree::GetNode(BonusNodeType type, int id) const {
  const auto found = nodes_.find({type, id});
  return found == nodes_.end() ? nullptr : found->second.get();
}

IBonusNode& BonusTree::AddNode(IBonusNode* parent, BonusNodeType type, int id) {
  if (!IsDefined(type)) throw ArgumentOutOfRangeError("type");
  if (GetNode(type, id)) throw ArgumentError("The bonus tree already has a node " + GetName(type, id));
  // The id is asked about as a mine's for every kind, but the answer matters just for
  // AllCorridors, Elevator and Warehouse, whose ids are mine ids.
  const CompleteStrategy strategy = CompleteStrategyOf(type, mines_.IsEventMine(id));
  if (!parent && strategy != CompleteStrategy::Root) throw ArgumentError(GetName(type, id) + " needs a parent");

  // The cast is unchecked, so the parent must be a node that AddNode returned.
  auto node = std::make_shared<BonusNode>(static_cast<BonusNode*>(parent), type, id, strategy, bus_);
  // Must come before the move below, which empties the local pointer.
  inOrder_.push_back(node.get());
  return *(nodes_[{type, id}] = std::move(node));
}

}  // namespace lw
