/*
 * Hires super managers in a quiet mine, activates them and measures what each effect does to bonus
 * factors, stored ore or cash. SetUp shortens the effect and cooldown times through shared debug
 * settings and unassigns the managers at work, so that changes come from the effect under test.
 * The tests read a value before activation, run game time for a known number of seconds, and
 * compare the change with the manager's strength at its current level. RunToTheEnd then carries
 * the effect into its cooldown, where most tests check that its influence has stopped.
 */
#include <stdexcept>
#include <vector>

#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "managers/model/manager_effect.h"
#include "managers/model/manager_pool.h"
#include "map/model/mine_switch.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/ground/ground_worker_controller.h"
#include "mine/production/tier/tier_model.h"
#include "support/game_test.h"

namespace lw {
namespace {

using enum BonusNodeType;
using Type = SuperManagerType;

constexpr int ActiveSeconds = 6;

// Each effect runs alone in the first mine, whose normal managers are sent home so that nothing else moves ore.
class SuperManagerEffectsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // These settings are one shared object, so the old values are kept for TearDown. They are
    // changed before the game is ready and before an effect can start.
    ManagerEffectDebugSettings& times = ManagerEffectDebugSettings::Get();
    saved_ = times;
    times = {.UseDebugTime = true, .DebugActiveEffectTime = ActiveSeconds, .DebugEffectCooldownTime = 1};
    UseSavegame("two_mines_super_managers.json");
    Play("ready");
    for (IManagerModel* manager : Resolve<IManagerPoolModel>().GetAllManagers()) {
      if (manager->Target()) manager->Unassign();
    }
  }
  void TearDown() override {
    // Restored here so that tests that run later do not inherit the short times.
    ManagerEffectDebugSettings::Get() = saved_;
    GameTest::TearDown();
  }

  // Hired at level 1 and put to work in its area, the shaft's on the first shaft.
  ISuperManagerModel& HireAndAssign(Type type) {
    ISuperManagerModel& model =
        Resolve<ISuperManagerPoolModel>().CreateNewSuperManagerModel(static_cast<int>(type), true, 1);
    Resolve<IManagerPoolModel>().Assign(model.Manager(), 1);
    return model;
  }
  // Steps by frames, not in one long wait, so that it stops in the first frame in which the effect
  // is inactive. The limit is 60 * 6 = 360 frames, the whole active time, so an effect that does
  // not end fails the check below.
  void RunToTheEnd(const ISuperManagerModel& model) {
    for (int frames = 0; frames < 60 * ActiveSeconds && model.Manager().Effect().IsActive(); ++frames) Wait(1.0 / 60);
    ASSERT_EQ(model.Manager().Effect().EffectState().Value(), EffectStateType::Cooldown);
  }
  // Reads the level at the time of the call, so after a level up it gives the new strength.
  double Strength(const ISuperManagerModel& model) {
    return Resolve<ISuperManagerData>().GetActiveStrength(model.Id(), model.Level().Value());
  }
  double Factor(BonusNodeType node, int id) { return Resolve<IBonusTree>().CompleteFactor(node, id); }
  CorridorModel& FirstShaft() { return *Resolve<TierModel>().CorridorModels()[0]; }

 private:
  ManagerEffectDebugSettings saved_;
};

struct FactorCase {
  Type Effect;
  std::vector<BonusNodeType> Nodes;
  bool ReducesCost = false;
};

// The factors that an effect puts on its area's manager nodes: s, or 1 - s for a cost, and 1 again once it ends.
TEST_F(SuperManagerEffectsTest, EachFactorEffectMultipliesItsAreasNodesWhileActiveOnly) {
  const std::vector<FactorCase> cases{
      {Type::Overdrive, {NormalManagerElevatorLoadingSpeedBonus, NormalManagerElevatorCapacityBonus}},
      {Type::Twin, {NormalManagerElevatorLoadingSpeedBonus, NormalManagerElevatorCapacityBonus}},
      {Type::Express, {NormalManagerElevatorMovementSpeedBonus}},
      {Type::Bargain, {NormalManagerWarehouseUpgradeCostReduction}, true},
      {Type::Thrift, {NormalManagerElevatorUpgradeCostReduction}, true},
      {Type::Discount, {NormalManagerCorridorUpgradeCostReduction}, true},
      {Type::Frenzy, {NormalManagerCorridorSpeedBonus, NormalManagerCorridorGainPerSecondBonus}},
      {Type::Rush, {NormalManagerWarehouseWalkingSpeedBonus, NormalManagerWarehouseLoadingSpeedBonus}},
      {Type::Multiplier, {NormalManagerCorridorGainPerSecondBonus}},
      {Type::Rental, {NormalManagerCorridorGainPerSecondBonus}},
      {Type::Stash, {NormalManagerCorridorGainPerSecondBonus}},
      {Type::Veteran, {GroundWorkerResourceMultiplier}},
      {Type::Santa, {GroundWorkerResourceMultiplier}},
      {Type::Prospector, {NormalManagerCorridorSpeedBonus, NormalManagerCorridorGainPerSecondBonus}},
      {Type::Hoist, {NormalManagerElevatorMovementSpeedBonus, NormalManagerElevatorCapacityBonus}},
      {Type::Haul, {NormalManagerWarehouseLoadingSpeedBonus, GroundWorkerResourceMultiplier}},
      {Type::Winch, {NormalManagerElevatorMovementSpeedBonus, NormalManagerElevatorLoadingSpeedBonus}},
  };
  for (const FactorCase& effect : cases) {
    SCOPED_TRACE(EnumName(effect.Effect));
    ISuperManagerModel& model = HireAndAssign(effect.Effect);
    const bool inShaft = model.Area() == ManagerArea::Corridor;
    const auto factors = [&] {
      std::vector<double> values;
      // Corridor nodes are asked for shaft 1, where the manager works; the elevator's and
      // warehouse's nodes take id 0.
      for (BonusNodeType node : effect.Nodes) values.push_back(Factor(node, inShaft ? 1 : 0));
      return values;
    };
    const std::vector<double> before = factors();

    ASSERT_TRUE(model.Manager().ActivateCommand().Execute());
    const double expected = effect.ReducesCost ? 1 - Strength(model) : Strength(model);
    // Dividing by the factor from before cancels the bonuses that were already there. With a
    // strength of 3, a factor of 2 must become 6; with a cost reduction of 0.25, a factor of 2
    // must become 1.5.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_DOUBLE_EQ(factors()[i] / before[i], expected) << i;

    const auto& carts = Resolve<GroundWorkerResourceSpriteOverrideService>().SpriteOverride();
    // Only Santa and Veteran change the look of the carts. Haul raises the same resource
    // multiplier but must leave the sprites alone.
    EXPECT_EQ(carts.Value().has_value(), effect.Effect == Type::Santa || effect.Effect == Type::Veteran);

    RunToTheEnd(model);
    EXPECT_EQ(factors(), before);
    EXPECT_FALSE(carts.Value());
    // Frees the area, so that the next case's manager works there alone.
    model.Manager().Unassign();
  }
}

TEST_F(SuperManagerEffectsTest, ALevelUpDuringTheEffectStrengthensItAtOnce) {
  ISuperManagerModel& model = HireAndAssign(Type::Multiplier);
  const double before = Factor(NormalManagerCorridorGainPerSecondBonus, 1);
  ASSERT_TRUE(model.Manager().ActivateCommand().Execute());
  const double first = Strength(model);

  dynamic_cast<ICheatSuperManagerModel&>(model).SetLevelAndPromotion(15, false);
  ASSERT_EQ(model.Level().Value(), 15);
  // The two levels must differ in strength, or the next check would pass even if the running
  // effect had kept its old factor.
  ASSERT_NE(Strength(model), first);
  // The ratio is taken against the factor from before activation, so the new strength must replace
  // the first one and not multiply it.
  EXPECT_DOUBLE_EQ(Factor(NormalManagerCorridorGainPerSecondBonus, 1) / before, Strength(model));
  RunToTheEnd(model);
  EXPECT_DOUBLE_EQ(Factor(NormalManagerCorridorGainPerSecondBonus, 1), before);
}

// An effect runs its time whatever mine is open: in another mine it acts on nothing, back in its own it acts again for
// what is left of its time, and then it cools down from its end, not from the switch.
TEST_F(SuperManagerEffectsTest, AnEffectRunsItsTimeAcrossAMineSwitch) {
  // Keeps the id and not the model, which hired() looks up afresh in the pool after each mine
  // switch.
  const int id = HireAndAssign(Type::Multiplier).Id();
  const double before = Factor(NormalManagerCorridorGainPerSecondBonus, 1);
  const auto hired = [this, id]() -> ISuperManagerModel& {
    for (ISuperManagerModel* model : Resolve<ISuperManagerPoolModel>().Managers()) {
      if (model->Id() == id) return *model;
    }
    throw std::runtime_error("the hire has gone");
  };
  const auto switchTo = [this](int mine) {
    Resolve<IMineSwitchService>().SwitchTo(static_cast<MineResource>(mine), true);
    // The short wait lets the switch get under way before the script waits for the game to be
    // ready.
    Play("wait 0.1\nready");
  };
  ASSERT_TRUE(hired().Manager().ActivateCommand().Execute());
  Wait(1);
  switchTo(2);
  ASSERT_TRUE(hired().Manager().Effect().IsActive());
  // One second ran before the switch, so a value of 6 here would mean that the switch had
  // restarted the effect.
  EXPECT_LT(hired().Manager().Effect().SecondsLeft().Value(), ActiveSeconds);
  switchTo(1);
  ASSERT_TRUE(hired().Manager().Effect().IsActive());
  EXPECT_DOUBLE_EQ(Factor(NormalManagerCorridorGainPerSecondBonus, 1) / before, Strength(hired()));
  RunToTheEnd(hired());
  EXPECT_DOUBLE_EQ(Factor(NormalManagerCorridorGainPerSecondBonus, 1), before);
  // The cooldown is set to 1 second, and all of it is still left in the frame where the effect
  // ended. Had it been counted from the switch, less would remain.
  EXPECT_EQ(hired().Manager().Effect().SecondsLeft().Value(), 1);
}

// A dividend pays s times five seconds of the shaft's output to the warehouse, once per five seconds.
TEST_F(SuperManagerEffectsTest, TheDividendPaysItsShareOfTheShaftsOutputToTheWarehouse) {
  ISuperManagerModel& model = HireAndAssign(Type::Dividend);
  GroundModel& ground = Resolve<GroundModel>();
  // Output and pile are read before activation, as the base for the payment. An output of 100 with
  // a strength of 0.5 must pay 0.5 * 100 * 5 = 250.
  const double output = FirstShaft().CurrentValue().Value();
  const double pile = ground.GoldStored();
  ASSERT_TRUE(model.Manager().ActivateCommand().Execute());
  // Stops at 4.5 seconds, before the first payment is due, and then at 5.5, after it. The effect
  // ends at 6, so a second payment never falls due.
  Wait(4.5);
  EXPECT_DOUBLE_EQ(ground.GoldStored(), pile);
  Wait(1);
  EXPECT_DOUBLE_EQ(ground.GoldStored() - pile, Strength(model) * output * 5);

  RunToTheEnd(model);
  const double after = ground.GoldStored();
  // Waits a whole payment interval after the end, long enough to show a payment that was still
  // pending.
  Wait(5);
  EXPECT_DOUBLE_EQ(ground.GoldStored(), after);
}

// The drill stops the miners and adds s times their output to the stock every second.
TEST_F(SuperManagerEffectsTest, TheDrillReplacesTheMinersWhileItRuns) {
  ISuperManagerModel& model = HireAndAssign(Type::Drill);
  CorridorModel& shaft = FirstShaft();
  Wait(1);
  // The output is read while the miners still work, since the drill stops them.
  const double output = shaft.CurrentValue().Value();
  ASSERT_TRUE(model.Manager().ActivateCommand().Execute());
  const double stock = shaft.Gold();
  // In 3.5 seconds the drill pays three times, and the half second keeps the check clear of the
  // next payment. A strength of 2 and an output of 10 add 3 * 2 * 10 = 60; ore from the miners
  // would push the stock above that.
  Wait(3.5);
  EXPECT_DOUBLE_EQ(shaft.Gold() - stock, 3 * Strength(model) * output);
  RunToTheEnd(model);
}

// The professor's conveyor carries s times the workers' rate of the pile to the cash every second.
TEST_F(SuperManagerEffectsTest, TheProfessorsConveyorCarriesThePileIn) {
  ISuperManagerModel& model = HireAndAssign(Type::Professor);
  GroundModel& ground = Resolve<GroundModel>();
  constexpr double Pile = 1e6;
  // A pile of a million is set by hand, so that the conveyor has ore to carry without waiting for
  // the mine to produce it.
  ground.SetGoldStored(Pile);
  const double rate = ground.CurrentValue().Value();
  ICashModel& cash = Resolve<ICashModel>();
  const double before = cash.ActiveCash().Value();
  ASSERT_TRUE(model.Manager().ActivateCommand().Execute());
  Wait(2.5);
  // Two whole seconds fall within the 2.5, so two loads are expected. The same amount must leave
  // the pile and reach the cash, each within 1e-9 * 1e6 = 0.001.
  const double carried = 2 * Strength(model) * rate;
  EXPECT_NEAR(Pile - ground.GoldStored(), carried, 1e-9 * Pile);
  EXPECT_NEAR(cash.ActiveCash().Value() - before, carried, 1e-9 * Pile);

  RunToTheEnd(model);
  const double pile = ground.GoldStored();
  // With the professor gone too, the pile must stand still: neither the ended effect nor a worker
  // may carry from it.
  model.Manager().Unassign();
  Wait(2);
  EXPECT_DOUBLE_EQ(ground.GoldStored(), pile);
}

}  // namespace
}  // namespace lw
