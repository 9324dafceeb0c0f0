/*
 * Maps a passive's kind to nodes of the bonus tree and keeps bonuses on those nodes while the
 * passive is active and unlocked. Two inputs drive a PassiveEffect: the promotion, which sets
 * strength and unlock state, and the target given on activation. Either can arrive first, and both
 * end in Apply, which does nothing until the two conditions hold. The pool at the end creates the
 * effects and ties them to its disposer.
 */
#include "features/mainland/super_managers/super_manager_passives.h"

#include "domain/mine_identifier.h"
#include "mine/bonus/bonus_tree.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

using enum BonusNodeType;
using Passive = SuperManagerPassiveType;

// Which id of its node a passive boosts.
enum class NodeId { None, Tier, Mine, Continent };

// What a kind boosts, as NodesOf describes it. The defaults fit the commonest case, nodes looked
// up with id 0 and boosted in the open mine, so a table row names an id or AnyMine where it
// differs.
struct PassiveNodes {
  std::vector<BonusNodeType> Nodes;
  NodeId Id = NodeId::None;
  // Whether it boosts also while its super manager works in another mine.
  bool AnyMine = false;
};

// A kind with two nodes gives the same bonus to both. An IdleCashBoost row reads: the MineIdleCash
// node of the target's mine, boosted from other mines too.
std::optional<PassiveNodes> NodesOf(Passive type) {
  switch (type) {
    case Passive::ElevatorMovementSpeedBoost: return PassiveNodes{{CompleteElevatorMovementSpeedBonus}};
    case Passive::GroundWalkingSpeedBoost: return PassiveNodes{{CompleteWarehouseWalkingSpeedBonus}};
    case Passive::MiningSpeedBoost: return PassiveNodes{{CompleteCorridorGainPerSecondBonus}, NodeId::Tier};
    case Passive::WarehouseWalkingAndLoadingSpeed:
      return PassiveNodes{{CompleteWarehouseWalkingSpeedBonus, CompleteWarehouseLoadingSpeedBonus}};
    case Passive::WalkingAndMiningSpeedBoost:
      return PassiveNodes{{CompleteCorridorSpeedBonus, CompleteCorridorGainPerSecondBonus}, NodeId::Tier};
    case Passive::MovementAndLoadingSpeedBoost:
      return PassiveNodes{{CompleteElevatorMovementSpeedBonus, CompleteElevatorLoadingSpeedBonus}};
    case Passive::ShaftUpgradeCostReduction: return PassiveNodes{{CompleteCorridorUpgradeCostReduction}, NodeId::Tier};
    case Passive::ElevatorUpgradeCostReduction: return PassiveNodes{{CompleteElevatorUpgradeCostReduction}};
    case Passive::WarehouseUpgradeCostReduction: return PassiveNodes{{CompleteWarehouseUpgradeCostReduction}};
    case Passive::IdleCashBoost: return PassiveNodes{{MineIdleCash}, NodeId::Mine, true};
    case Passive::BarrierUnlockCostReduction: return PassiveNodes{{SuperManagerRegionUnlockCostBonus}};
    case Passive::ShaftUnlockCostReduction: return PassiveNodes{{UnlockCostCorridorBonus}};
    case Passive::MineIncomeBoost: return PassiveNodes{{MineIncomePassive}, NodeId::Mine, true};
    case Passive::MineShaftBeam: return PassiveNodes{{MineShaftBeamPassive}};
    case Passive::ElevatorBeam: return PassiveNodes{{ElevatorBeamPassive}};
    case Passive::ContinentIncomeBoost: return PassiveNodes{{ContinentIncomePassive}, NodeId::Continent, true};
  }
  // Reached by a kind that has no case above; callers take the empty result as "boosts nothing".
  return std::nullopt;
}

}  // namespace

// Looks at the kind alone. A kind that passes here can still get an empty list from
// PassiveBonusNodes, for instance when its target is in another mine.
bool HasPassiveBonusNodes(SuperManagerPassiveType type) {
  return NodesOf(type).has_value();
}

std::vector<IBonusNode*> PassiveBonusNodes(SuperManagerPassiveType type, const ManagerTarget& target,
                                           const IBonusTree& bonuses, const IMineIdentifierData& mines) {
  const std::optional<PassiveNodes> passive = NodesOf(type);
  if (!passive || (!passive->AnyMine && !target.IsAssignedInCurrentMine)) return {};
  // The target supplies the id, so a MiningSpeedBoost for tier 3 asks for node id 3, while a
  // ContinentIncomeBoost first turns the mine into its continent. Kinds without an id ask for 0.
  const int id = passive->Id == NodeId::Tier        ? target.TierId
                 : passive->Id == NodeId::Mine      ? target.MineId
                 : passive->Id == NodeId::Continent ? mines.GetContinentId(target.MineId)
                                                    : 0;
  std::vector<IBonusNode*> nodes;
  for (BonusNodeType node : passive->Nodes) {
    // A node that the tree does not have is skipped, so the list can be shorter than the kind's
    // row.
    if (IBonusNode* found = bonuses.GetNode(node, id)) nodes.push_back(found);
  }
  return nodes;
}

PassiveEffect::PassiveEffect(const ReadOnlyProperty<int>& promotion, SuperManagerRarity rarity,
                             SuperManagerPassiveType type, int unlockPromotion, int maxPromotion,
                             const ISuperManagerData& data, IBonusTree& bonuses, const IMineIdentifierData& mines,
                             IDisposer& disposer)
    : promotion_(promotion),
      rarity_(rarity),
      type_(type),
      unlockPromotion_(unlockPromotion),
      maxPromotion_(maxPromotion),
      data_(data),
      bonuses_(bonuses),
      mines_(mines) {
  disposer.OnDisposal([this] { applied_.Dispose(); });
  // The order matters: Apply reads both factor_ and isUnlocked_, so they are set first. At
  // promotion 0 no strength is looked up and factor_ keeps its value. Calling Apply here is what
  // swaps an active passive's bonus for the one of the new promotion.
  promotion.Subscribe(disposer, [this](int reached) {
    if (reached > 0) factor_.Set(data_.GetPassiveStrength(type_, rarity_, reached));
    isUnlocked_.Set(reached >= unlockPromotion_);
    Apply();
  });
}

std::optional<double> PassiveEffect::NextPromotionFactor() const {
  const int next = promotion_.Value() + 1;
  // Both checks come before the lookup, so the tables are not asked for a strength they lack. With
  // a maximum of 5, promotion 4 still looks up 5, and promotion 5 returns none.
  if (next > maxPromotion_ || !data_.HasPassiveStrength(type_, next)) return std::nullopt;
  return data_.GetPassiveStrength(type_, rarity_, next);
}

void PassiveEffect::ActivatePassive(const ManagerTarget& target) {
  // The first target stays until DeActivatePassive; activating again with another one changes
  // nothing.
  if (target_) return;
  // Stored even while the passive is locked. Apply then returns early, and the promotion that
  // unlocks the passive applies it to this target.
  target_ = target;
  Apply();
}

void PassiveEffect::DeActivatePassive() {
  // Emptying target_ also stops later promotions from adding bonuses, since Apply returns without
  // a target. A second call finds it empty and does nothing.
  if (!std::exchange(target_, std::nullopt)) return;
  applied_.Clear();
}

// The new bonuses come before the old ones go, so that the nodes never drop in between. A beam's node adds up what it
// is given, and its excess over 1 is the share beamed: so a beam adds its factor's excess, and 1.1 beams a tenth.
void PassiveEffect::Apply() {
  if (!target_ || !isUnlocked_.Value()) return;
  const bool isBeam = type_ == SuperManagerPassiveType::MineShaftBeam || type_ == SuperManagerPassiveType::ElevatorBeam;
  const double bonus = isBeam ? factor_.Value() - 1 : factor_.Value();
  // Gathers the bonuses of all the nodes, so that a kind with two nodes has both replaced or
  // removed in one go. The lambda below shares ownership and keeps the set alive until it is
  // disposed.
  auto added = std::make_shared<CompositeDisposable>();
  for (IBonusNode* node : PassiveBonusNodes(type_, *target_, bonuses_, mines_)) {
    added->Add(node->AddBonus(bonus, /*suppressIdleCashRecalculation=*/false));
  }
  applied_.Add(Disposable([added] { added->Dispose(); }));
}

IPassiveEffect& SuperManagerPassiveEffectPool::CreatePassiveEffect(const ReadOnlyProperty<int>& promotion,
                                                                   SuperManagerRarity rarity,
                                                                   SuperManagerPassiveType type, int unlockPromotion,
                                                                   int maxPromotion) {
  // The log entry does not stop the creation. The effect still follows promotion and unlock state,
  // but finds no nodes to add a bonus to.
  if (!HasPassiveBonusNodes(type)) {
    logger_.Critical("Returning an EmptyPassiveEffectTarget for the passive {0}", EnumName(type));
  }
  return Make<PassiveEffect>(disposer_, promotion, rarity, type, unlockPromotion, maxPromotion, data_, bonuses_, mines_,
                             disposer_);
}

}  // namespace lw
