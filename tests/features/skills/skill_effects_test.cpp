#include "features/skills/skill_effects.h"

#include <gtest/gtest.h>

#include "ads/boost/ad_boost.h"
#include "domain/mine_identifier.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/skills/skill_factory.h"
#include "framework/events/event_bus.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_pool.h"
#include "map/model/map_model.h"
#include "mine/bonus/bonus_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/idle_cash.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The effects on the bonus tree of a game with the Regular continent's first two mines.
class SkillEffects : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("skills_building_affordable.json");
    Play("ready");
  }

  const SkillEffectServices& Services() { return Resolve<SkillEffectServices>(); }
  // The node's own factor, so that a parent's change does not count as the child's.
  double Factor(BonusNodeType kind, int id) { return Resolve<IBonusTree>().At(kind, id).OwnBonusFactor().Value(); }
};

// Each kind reaches the nodes that it names and no other; going back to the old value undoes it.
TEST_F(SkillEffects, EachKindMultipliesTheNodesItNamesByTheRatio) {
  using enum BonusNodeType;
  struct Case {
    SkillNodeType Kind;
    double ParamY;
    std::vector<std::pair<BonusNodeType, int>> Changed;
    std::vector<std::pair<BonusNodeType, int>> Untouched;
  };
  const Case cases[] = {
      {SkillNodeType::AllMinesSkillNode, 0, {{Mine, 1}, {Mine, 2}}, {}},
      {SkillNodeType::SingleMineSkillNode, 2, {{Mine, 2}}, {{Mine, 1}}},
      {SkillNodeType::WarehouseCapacity, 0, {{WarehouseCapacity, 1}, {WarehouseCapacity, 2}}, {{Mine, 1}}},
      {SkillNodeType::WarehouseCapacity, 1, {}, {{WarehouseCapacity, 1}, {WarehouseCapacity, 2}}},
      {SkillNodeType::CorridorGainPerSecond, -1, {{CorridorGainPerSecond, 1}, {CorridorGainPerSecond, 2}}, {}},
      {SkillNodeType::ContinentMines, 0, {{Continent, 0}}, {{Continent, 1}}},
      {SkillNodeType::RegionUnlockCost, 2, {{ContinentRegionUnlockCostBonus, 2}}, {{RegionUnlockCostBonus, 0}}},
      {SkillNodeType::RegionUnlockCost, 7, {{RegionUnlockCostBonus, 0}}, {{ContinentRegionUnlockCostBonus, 2}}},
      {SkillNodeType::BarrierAdDuration, 0, {{MineTypeRegionUnlockAdReduction, 0}}, {}},
      {SkillNodeType::MineshaftUpgradeCost,
       0,
       {{MineshaftUpgradeCostReduction, 0}},
       {{ElevatorUpgradeCostReduction, 0}}},
      {SkillNodeType::GemRewardBoost, 1, {{GemRewardBonus, 1}}, {{GemRewardBonus, 0}}},
      {SkillNodeType::HiringSmCostReduction, 0, {{HiringSuperManagerCostReduction, 0}}, {}},
      {SkillNodeType::ManagerEffect, 8, {{FireSkillAllCorridorsGainPerSecondBonus, 0}}, {}},
  };
  const SkillEffectServices services = Services();
  for (const Case& test : cases) {
    SCOPED_TRACE(EnumName(test.Kind) + " " + std::to_string(test.ParamY));
    const auto effect = CreateSkillEffect(test.Kind, test.ParamY, services);
    std::vector<double> before, untouched;
    for (const auto& [kind, id] : test.Changed) before.push_back(Factor(kind, id));
    for (const auto& [kind, id] : test.Untouched) untouched.push_back(Factor(kind, id));
    effect->Apply(1.1, 1.32, true);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(Factor(test.Changed[i].first, test.Changed[i].second), before[i] * 1.2, 1e-9) << i;
    }
    for (size_t i = 0; i < untouched.size(); ++i) {
      EXPECT_DOUBLE_EQ(Factor(test.Untouched[i].first, test.Untouched[i].second), untouched[i]) << i;
    }
    effect->Apply(1.32, 1.1, true);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(Factor(test.Changed[i].first, test.Changed[i].second), before[i], 1e-9) << i;
    }
  }
}

// While the trees are built, the income of all mines is collected per mine for the factory, not added at once.
TEST_F(SkillEffects, AtStartTheIncomeOfAllMinesWaitsForTheFactory) {
  const SkillEffectServices services = Services();
  auto& deferred = Resolve<SkillInitializationData>();
  deferred.Reset();
  const double before = Factor(BonusNodeType::Mine, 1);
  CreateSkillEffect(SkillNodeType::AllMinesSkillNode, 0, services)->Apply(1, 1.5, false);
  CreateSkillEffect(SkillNodeType::SingleMineSkillNode, 1, services)->Apply(1, 2, false);
  CreateSkillEffect(SkillNodeType::SingleMineSkillNode, 5, services)->Apply(1, 2, false);
  EXPECT_DOUBLE_EQ(Factor(BonusNodeType::Mine, 1), before);
  EXPECT_DOUBLE_EQ(deferred.GetMultiplier(1), 3);
  EXPECT_DOUBLE_EQ(deferred.GetMultiplier(2), 1.5);
  EXPECT_DOUBLE_EQ(deferred.GetMultiplier(5), 1) << "a locked mine counts once it is unlocked";
}

// The managers' hire cost and the ad rewards take the value or the ratio.
TEST_F(SkillEffects, ManagerCostIsSetAndAdFactorsAreMultiplied) {
  const SkillEffectServices services = Services();
  CreateSkillEffect(SkillNodeType::ManagerCost, 0, services)->Apply(0.95, 0.9, true);
  EXPECT_DOUBLE_EQ(Resolve<ManagerSkillEffects>().HireCostSkillFactor.Value(), 0.9);
  CreateSkillEffect(SkillNodeType::ManagerCooldown, 3, services)->Apply(1, 0.9, true);
  EXPECT_DOUBLE_EQ(Resolve<ManagerSkillEffects>().Areas[ManagerArea::Elevator].CooldownSkillFactor, 0.9);
  EXPECT_THROW(CreateSkillEffect(SkillNodeType::ManagerCooldown, 4, services), ArgumentError);
  EXPECT_THROW(CreateSkillEffect(SkillNodeType::Root, 0, services), ArgumentOutOfRangeError);

  const double boost = Resolve<IAdBoostModel>().AdBoostIncreaseFactor().Value();
  CreateSkillEffect(SkillNodeType::AdBoostFactor, 0, services)->Apply(1, 1.5, true);
  EXPECT_NEAR(Resolve<IAdBoostModel>().AdBoostIncreaseFactor().Value(), boost * 1.5, 1e-9);
}

// Built with the trees, a manager effect sets its factor and only notes the change, which the factory tells of once;
// a level bought asks for the idle cash and tells the managers at once.
TEST_F(SkillEffects, AManagerEffectTellsOfItsChangeOnlyWhenBought) {
  int idleCash = 0;
  int corridorManagers = 0;
  CompositeDisposable listening;
  auto& bus = Resolve<IEventBus>();
  bus.OnEvent<BonusTreeChangedUpdateIdleCashEvent>().Subscribe(listening, [&] { ++idleCash; });
  bus.OnEvent<CorridorManagerSkillChangedEvent>().Subscribe(listening, [&] { ++corridorManagers; });
  const auto effect = CreateSkillEffect(SkillNodeType::ManagerEffect, 8, Services());
  const double before = Factor(BonusNodeType::FireSkillAllCorridorsGainPerSecondBonus, 0);

  effect->Apply(1, 1.2, false);
  EXPECT_NEAR(Factor(BonusNodeType::FireSkillAllCorridorsGainPerSecondBonus, 0), before * 1.2, 1e-9);
  EXPECT_TRUE(Resolve<SkillInitializationData>().ManagerSkillChangedCorridor);
  EXPECT_EQ(idleCash, 0);
  EXPECT_EQ(corridorManagers, 0);

  effect->Apply(1.2, 1.5, true);
  EXPECT_NEAR(Factor(BonusNodeType::FireSkillAllCorridorsGainPerSecondBonus, 0), before * 1.5, 1e-9);
  EXPECT_EQ(idleCash, 1);
  EXPECT_EQ(corridorManagers, 1);
}

}  // namespace
}  // namespace lw
