/*
 * Sends the elevator on whole trips and checks its stops, its load and what the savegame keeps. A
 * trip leads from the top down through the shafts, turns at the last one or where the elevator is
 * full, unloads on top and ends in WaitingOnTop. Tests arrange a mine, put ore into its shafts and
 * let game time run until that state returns. What was delivered is read from the stock of the
 * ground model. The last two tests look at the services and the navigation that join the areas of
 * a mine.
 */
#include "mine/production/elevator/elevator_model.h"

#include "currency/super_cash.h"
#include "domain/mine_progression.h"
#include "engine/animation/animator.h"
#include "engine/core/frame_loop.h"
#include "engine/scene/node.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/surface_registry.h"
#include "mine/production/swipe_navigation.h"
#include "support/mine_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

class ElevatorTest : public ArrangedMineTest {
 protected:
  using enum ElevatorState;
  using Stops = std::vector<std::pair<ElevatorState, int>>;

  ElevatorModel& Elevator() { return Resolve<ElevatorModel>(); }
  CorridorModel& Shaft(int tier) { return *Resolve<ICorridorProvider>().GetCorridor(tier); }
  double Capacity() { return Elevator().ElevatorCapacityStat().CurrentValue().Value(); }
  // This is the whole stock of the warehouse, so it equals one delivery only if the warehouse was
  // empty before and no worker has taken from it.
  double Delivered() { return Resolve<GroundModel>().GoldStored(); }

  // Gives the seconds until it waits on top again.
  double FinishTrip() {
    // Gives up after 100 seconds of game time without failing, so a test that depends on the
    // arrival has to check the result. If the elevator already waits on top, the result is 0.
    const double start = FrameLoop::Time();
    while (Elevator().State() != WaitingOnTop && FrameLoop::Time() < start + 100) Wait(1 / 60.0);
    return FrameLoop::Time() - start;
  }

  Stops RunTrip() {
    // Has to listen before the start, or the first change, OnWayDown at tier 0, would be missed.
    Recorder changes(GlobalBus().OnEvent<ElevatorStateChangedEvent>());
    Elevator().StartMoving();
    FinishTrip();
    Stops stops;
    for (const auto& change : changes.Values) stops.emplace_back(change.State, change.Tier);
    return stops;
  }
};

TEST_F(ElevatorTest, OnlyTheShaftThatItLoadsAtShowsItsOreGoingTripAfterTrip) {
  Arrange(3);
  const auto unloads = [this](int tier) {
    const Node& storage = *Resolve<ICorridorProvider>().GetCorridorTransform(tier).Find("Storage");
    return storage.Get<Animator>()->GetBool("unload");
  };
  std::vector<std::string> shown;
  // Declared after the list that its handler fills, so the subscription ends before the list is
  // destroyed.
  CompositeDisposable watch;
  // The flags are read inside the event, so they must be up to date when a change is announced. An
  // entry of 2:010 means tier 2 with only the second shaft unloading.
  GlobalBus().OnEvent<ElevatorStateChangedEvent>().Subscribe(watch, [&](const ElevatorStateChangedEvent& change) {
    std::string unloading = std::to_string(change.Tier) + ":";
    for (int tier = 1; tier <= 3; ++tier) unloading += unloads(tier) ? '1' : '0';
    shown.push_back(unloading);
  });
  for (int trip = 0; trip < 2; ++trip) {
    // Three quarters of a load in all, so the elevator never fills up and visits every shaft.
    for (int tier = 1; tier <= 3; ++tier) Shaft(tier).SetGold(Capacity() / 4);
    shown.clear();
    RunTrip();
    EXPECT_EQ(shown, (std::vector<std::string>{"0:000", "1:100", "1:000", "2:010", "2:000", "3:001", "3:000", "0:000",
                                               "0:000"}));
  }
}

TEST_F(ElevatorTest, TurnsAtTheShaftWhereItIsFull) {
  Arrange(3);
  // A quarter comes from shaft 1 and three quarters from shaft 2, which keeps the last quarter.
  // The elevator is then full and never reaches shaft 3.
  Shaft(1).SetGold(Capacity() * 0.25);
  Shaft(2).SetGold(Capacity());
  Shaft(3).SetGold(7);

  // On the way the tier is that of the last stop, so going up still reports 2. It becomes 0 only
  // on top.
  EXPECT_EQ(RunTrip(), (Stops{{OnWayDown, 0},
                              {Loading, 1},
                              {OnWayDown, 1},
                              {Loading, 2},
                              {OnWayUp, 2},
                              {UnloadingOnTop, 0},
                              {WaitingOnTop, 0}}));
  EXPECT_DOUBLE_EQ(Delivered(), Capacity());
  EXPECT_EQ(Elevator().CurrentGoldLoaded(), 0);
  EXPECT_EQ(Shaft(1).Gold(), 0);
  EXPECT_DOUBLE_EQ(Shaft(2).Gold(), Capacity() * 0.25);
  EXPECT_EQ(Shaft(3).Gold(), 7);
}

TEST_F(ElevatorTest, AlsoTakesWhatArrivesWhileItLoads) {
  Arrange(1);
  Shaft(1).SetGold(Capacity() / 2);
  Elevator().StartMoving();
  // Just past the drive to the first shaft, so the elevator is in the middle of loading; the
  // ASSERT guards that premise.
  Wait(Elevator().SecondsToDriveOneTier() + 0.1);
  ASSERT_EQ(Elevator().State(), Loading);
  // Replaces the stock while loading runs. Delivering 0.75 of a load rather than 0.5 shows that
  // the amount is settled at the end of the loading, not at its start.
  Shaft(1).SetGold(Capacity() * 0.75);

  FinishTrip();
  EXPECT_DOUBLE_EQ(Delivered(), Capacity() * 0.75);
}

TEST_F(ElevatorTest, KeepsItsComputedRateWhenItIsFastAndDeep) {
  Arrange(30, [](MineSavegame& mine) {
    mine.Elevator.Level = 2400;
    mine.MineRegion.CurrentOrder = 5;
  });
  Resolve<IBonusTree>().At(BonusNodeType::CompleteElevatorMovementSpeedBonus).AddBonus(5);
  // A thirtieth in each shaft fills the elevator exactly at the last one, so the trip covers the
  // whole depth with one full load.
  for (int tier = 1; tier <= 30; ++tier) Shaft(tier).SetGold(Capacity() / 30);

  Elevator().StartMoving();
  const double seconds = FinishTrip();
  // Time lost to rounding each stop up to a whole frame would add up over 30 shafts and push the
  // rate out of these 2 percent.
  EXPECT_NEAR(Delivered() / seconds / Elevator().CurrentValue().Value(), 1, 0.02);
}

TEST_F(ElevatorTest, AStoredTripGoesOnWithItsLoad) {
  // The last two entries name tiers that do not exist among three shafts. Even from there the trip
  // must end and bring its load home.
  const std::pair<ElevatorState, int> stored[] = {{OnWayDown, 1},      {OnWayDown, 3}, {Loading, 2}, {OnWayUp, 3},
                                                  {UnloadingOnTop, 0}, {Loading, 9},   {Loading, 0}};
  for (const auto& [state, tier] : stored) {
    SCOPED_TRACE(EnumName(state) + std::to_string(tier));
    Arrange(3, [&](MineSavegame& mine) {
      // Level 0 is below the lowest level and has to become 1 on loading. The shafts get no ore,
      // so the 5 delivered can only be the stored load.
      mine.Elevator = {.Level = 0, .CurrentGoldLoaded = 5, .ElevatorState = state, .CurrentTier = tier};
      mine.Ground.GoldStored = 0;
    });
    EXPECT_EQ(Mine().Elevator.Level, 1);
    // Nobody calls StartMoving here; the stored trip goes on by itself. The limit of 10 also rules
    // out that FinishTrip merely gave up.
    EXPECT_LT(FinishTrip(), 10);
    EXPECT_EQ(Delivered(), 5);
    EXPECT_EQ(Mine().Elevator.CurrentTier, 0);
  }
}

TEST_F(ElevatorTest, RefusesToStartWithoutAShaft) {
  // The expected error is announced before the call that raises it. No mine is arranged, so there
  // is no shaft to drive to.
  Play("ready\nexpect-error \"Can't start moving elevator\"");
  EXPECT_TRUE(Elevator().ModelCanBeClicked());
  Elevator().StartMoving();
  EXPECT_EQ(Elevator().State(), WaitingOnTop);
}

TEST_F(ElevatorTest, AnEffectCanReplaceTheLoading) {
  Arrange(2);
  Shaft(1).SetGold(3);
  // The handler stands in for the loading and returns the next state. The elevator turns at shaft
  // 1 with nothing on board, and the 3 stay there for the trip after the reset.
  Elevator().LoadingHandler = [] { return OnWayUp; };
  RunTrip();
  EXPECT_EQ(Delivered(), 0);

  Elevator().ResetLoadingHandler();
  RunTrip();
  EXPECT_EQ(Delivered(), 3);
}

TEST_F(ElevatorTest, AnUpgradeTakesItsPriceAndPaysItsMilestone) {
  Arrange(1);
  const CashBalance cash = Resolve<ICashModel>().ActiveCash();
  const auto superCash = Resolve<IPremiumCurrencyProvider>().SuperCash();
  AbstractUpgradeableModel& upgrade = Elevator().UpgradeableModel();
  cash.Set(1e6);
  // Ten levels at once lead from 1 to 11 and pass a milestone on the way, whose reward must not be
  // lost.
  upgrade.UpgradeFactorRx().Set(UpgradeFactor::X10);
  // Price and reward are read before the upgrade, because afterwards they describe the next one.
  const double price = upgrade.CurrentUpgradeCost().Value();
  const double reward = upgrade.SuperCashGainAfterUpgrade().Value();
  const double superCashBefore = superCash.Value();
  ASSERT_GT(reward, 0);

  upgrade.UpgradeCommand().Execute();
  EXPECT_EQ(Mine().Elevator.Level, 11);
  EXPECT_EQ(Resolve<IMineProgressionPersistence>().GetElevatorLvl(), 11);
  EXPECT_DOUBLE_EQ(cash.Value(), 1e6 - price);
  EXPECT_EQ(superCash.Value(), superCashBefore + reward);
}

TEST_F(ElevatorTest, ProjectServicesNeverSeeTheSurfaceOfAnOldScene) {
  Play("ready");
  const auto& elevators = Resolve<ElevatorManagementService>();
  const auto& grounds = Resolve<GroundManagementService>();
  // The two services outlive the scene, so they must let go of its models as soon as the reload is
  // announced, before a new scene exists. The same references then give the new models.
  GlobalBus().Publish(ReloadGameSceneEvent{});
  EXPECT_FALSE(elevators.Model() || elevators.View() || grounds.Model());

  Play("wait 0.05\nready");
  EXPECT_EQ(elevators.Model(), &Elevator());
  EXPECT_EQ(grounds.Model(), &Resolve<GroundModel>());
}

TEST_F(ArrangedMineTest, TheAreasFormARingThatOpensLate) {
  using enum ManagerArea;
  Arrange(2, [](MineSavegame& mine) { mine.Tier.Corridors[0]->Level = 10; });
  auto& ring = Resolve<ISwipeMineAreaModel>();
  // Raising a shaft to level 10 is not enough; the ring opens once there is gold in the warehouse.
  EXPECT_FALSE(ring.NavigationEnabled().Value());
  Resolve<GroundModel>().SetGoldStored(1);
  EXPECT_TRUE(ring.NavigationEnabled().Value());

  // 0 stands for the warehouse, and -1 for the elevator.
  Recorder shown(ring.PanelTrigger().Select([&](ManagerArea area) {
    return area == Corridor ? ring.CorridorTier() : area == Ground ? 0 : -1;
  }));
  ring.CurrentArea(Corridor, 1);
  for (int step = 0; step < 4; ++step) ring.Navigate(MineStatInfoNavigateDirection::Right);
  // Going right from shaft 1 leads over shaft 2, the elevator and the warehouse back to shaft 1.
  // Take also empties the recorder, so the next check sees only the way back.
  EXPECT_EQ(shown.Take(), (std::vector{2, -1, 0, 1}));
  for (int step = 0; step < 4; ++step) ring.Navigate(MineStatInfoNavigateDirection::Left);
  EXPECT_EQ(shown.Take(), (std::vector{0, -1, 2, 1}));
}

}  // namespace
}  // namespace lw
