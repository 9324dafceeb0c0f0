/*
 * Builds a small tree of bonus nodes over three mines and checks how a bonus on one node changes
 * the complete factor of the nodes below it. The installer lays the upper nodes, then the
 * factories add those of corridor 7, the elevator and the warehouse. AddBonus hands back a
 * Disposable, and disposing of it takes the bonus off again.
 */
#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "mine/bonus/bonus_tree_installer.h"
#include "support/recorder.h"
#include "support/test_support.h"

namespace lw {
namespace {

using enum BonusNodeType;

struct ThreeMines final : IMineIdentifierData {
  const std::vector<MineIdentity>& Mines() const override { return Rows; }
  std::string GetMineName(int) const override { return {}; }
  std::string GetLocalizedResourceName(MineResource) const override { return {}; }
  std::string GetLocalizedContinentName(ContinentType) const override { return {}; }
  std::string GetMineTypeLocalizedString(MineType) const override { return {}; }

  // The ids are the same as those given to InstallBonusTree in the fixture. Fields left out keep
  // their defaults.
  std::vector<MineIdentity> Rows{{.Id = 1},
                                 {.Id = 6, .Continent = ContinentType::Ice},
                                 {.Id = 1000, .Type = MineType::Event, .Continent = ContinentType::Event}};
};

class BonusTreeTest : public testing::Test {
 protected:
  BonusTreeTest() {
    InstallBonusTree(tree_, mines_, {1, 6, 1000}, 1);
    BonusNodeFactory::CreateCorridorNodes(tree_, 7);
    BonusNodeFactory::CreateElevatorNodes(tree_);
    BonusNodeFactory::CreateWarehouseNodes(tree_);
  }

  // Declared before the tree, which is built from both and must be destroyed before them.
  ThreeMines mines_;
  ReactiveEventBus bus_;
  BonusTree tree_{mines_, bus_};
};

// A bonus of 4 is put on the source. An expected 4 means that it reaches the target in full and 1
// that it does not reach it. The elevator capacity of event mine 1000 receives it as 2, and
// ElevatorBeamPassive adds instead of multiplying: 1 + 4 = 5.
TEST_F(BonusTreeTest, ABonusReachesExactlyTheNodesBelowIt) {
  const struct {
    BonusNodeType Source;
    int SourceId;
    BonusNodeType Target;
    int TargetId;
    double Expected;
  } cases[] = {
      {ContinentIncomePassive, 0, CompleteCorridorGainPerSecondBonus, 7, 4},
      {ContinentIncomePassive, 0, Mine, 6, 1},
      {Mine, 1, CompleteElevatorLoadingSpeedBonus, 0, 4},
      {Mine, 1, CompleteWarehouseCapacityBonus, 0, 4},
      {Mine, 1, CompleteCorridorSpeedBonus, 7, 1},
      {Mine, 1, CompleteElevatorMovementSpeedBonus, 0, 1},
      {Mine, 1, CompleteWarehouseWalkingSpeedBonus, 0, 1},
      {Mine, 1000, ElevatorCapacity, 1000, 2},
      {ElevatorUpgradeCostReduction, 0, CompleteElevatorUpgradeCostReduction, 0, 4},
      {ElevatorUpgradeCostReduction, 0, CompleteWarehouseUpgradeCostReduction, 0, 1},
      {IdleCash, 0, MineIdleCash, 6, 4},
      {ElevatorBeamPassive, 0, ElevatorBeamPassive, 0, 5},
      {SuperManagerRegionUnlockCostBonus, 0, ContinentRegionUnlockCostBonus, 3000, 4},
  };
  for (const auto& [source, sourceId, target, targetId, expected] : cases) {
    const Disposable bonus = tree_.At(source, sourceId).AddBonus(4);
    EXPECT_EQ(tree_.CompleteFactor(target, targetId), expected)
        << GetName(source, sourceId) << " on " << GetName(target, targetId);
    // Without this the bonus would stay on and multiply into the next case, as letting go of the
    // handle does not remove it.
    bonus.Dispose();
  }
}

TEST_F(BonusTreeTest, AFireSkillOnlyCountsDuringAManagersEffect) {
  // The handle is dropped on purpose: the bonus stays for the whole test and gives the 2 that the
  // recorder sees first.
  tree_.At(Mine, 1).AddBonus(2);
  Recorder<double> factor(tree_.At(CompleteElevatorCapacityBonus).CompleteBonusFactor());
  // No change is recorded here, because no manager's effect is running. The manager's 2 then
  // brings the skill in with it, 2 * 1.5 * 2 = 6, and its removal leads back to 2.
  tree_.At(FireSkillElevatorCapacityBonus).AddBonus(1.5);
  tree_.At(NormalManagerElevatorCapacityBonus).AddBonus(2).Dispose();
  EXPECT_EQ(factor.Values, (std::vector<double>{2, 6, 2}));
}

TEST_F(BonusTreeTest, BonusesComeOffOnceInAnyOrderAndLeaveNoTrace) {
  Recorder<BonusTreeChangedUpdateIdleCashEvent> changes(bus_.OnEvent<BonusTreeChangedUpdateIdleCashEvent>());
  IBonusNode& node = tree_.At(Everything);
  const Disposable first = node.AddBonus(0.1);
  const Disposable second = node.AddBonus(3, true);
  first.Dispose();
  // A second disposal must do nothing; if the 0.1 were taken out twice, the factor would no longer
  // be 3.
  first.Dispose();
  EXPECT_DOUBLE_EQ(node.OwnBonusFactor().Value(), 3);
  EXPECT_TRUE(node.IsBoosted().Value());

  second.Dispose();
  // With the last bonus gone the factor is exactly 1, without a rounding rest from the 0.1.
  EXPECT_EQ(node.OwnBonusFactor().Value(), 1);
  EXPECT_FALSE(node.IsBoosted().Value());
  // Two additions and two removals that took effect publish this event just once.
  EXPECT_EQ(changes.Values.size(), 1u);
}

TEST_F(BonusTreeTest, AMissingNodeIsNullAndASecondOneIsRefused) {
  EXPECT_EQ(tree_.GetNode(Mine, 99), nullptr);
  EXPECT_THROW(BonusNodeFactory::CreateCorridorNodes(tree_, 7), ArgumentError);
  // A node's name is its type followed by its id, here 0.
  EXPECT_EQ(tree_.At(CompleteWarehouseLoadingSpeedBonus).Parent()->Parent()->Name(),
            "FireSkillWarehouseWorkerLoadingSpeedBonus0");
}

}  // namespace

}  // namespace lw
