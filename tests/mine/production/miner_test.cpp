/*
 * Runs a mine through simulated time and checks what its miners do: walk to the stones, fill up,
 * walk back and book the gold. Most tests open shafts of chosen levels, start a miner by a tap, a
 * click or StartWalking, wait for spans computed from the shaft's own stats, and compare the stock
 * with multiples of one load. Miners' models and their views are tested apart, since a model works
 * on while its view is absent or off screen. The tint test at the end needs no mine and joins
 * small local types to a controller.
 */
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "map/camera/mine_camera.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/corridor/corridor_controller.h"
#include "mine/production/miner/corridor_worker_config.h"
#include "mine/production/miner/corridor_worker_model.h"
#include "shaft_fixture.h"

namespace lw {
namespace {

class MinerTest : public ShaftTest {
 protected:
  // The helpers read the stat when called, so they follow the shaft's present level and bonuses.
  // Load and Mining look at the first shaft only; tests of deeper shafts ask those shafts' stats
  // directly.
  double Load() { return Shaft().WorkerCapacityStat().CurrentValue().Value(); }
  double OneWay(int tier = 1) { return Shaft(tier).WorkerSecondsOneWayStat().CurrentValue().Value(); }
  double Mining() { return Shaft().WorkerSecondsTillCapacityReachedStat().CurrentValue().Value(); }
};

TEST_F(MinerTest, AManagersClickSendsOneMinerOnOneTrip) {
  using enum CorridorWorkerState;
  OpenWith({10});
  Shaft().SetHasManagerAssigned(true);
  // Attached before the miner sets out. It also takes the state at the time of subscribing, which
  // is why the expected list begins with Idle.
  Recorder states(Shaft().FirstWorker().WorkerStateRx());
  Play("tap Shaft1/Miners");
  Shaft().PerformClick();
  EXPECT_TRUE(Shaft().ModelCanBeClicked());

  // Stops 0.05 s before the miner is home. His load already counts as mined, but it reaches the
  // stock, and the savegame record, only with the delivery 0.05 s before the next wait ends. The
  // tap and the click together bring just one load.
  Wait(2 * OneWay() + Mining() - 0.05);
  EXPECT_EQ(Shaft().Gold(), 0);
  EXPECT_EQ(Shaft().GoldMined(), Load());
  Wait(0.1);
  EXPECT_EQ(Mine().Tier.Corridors[0]->Gold, Load());
  EXPECT_EQ(states.Values,
            (std::vector{Idle, WalkingFromStorageToStones, WorkingOnStones, WalkingFromStonesToStorage, Idle}));
}

TEST_F(MinerTest, ATapSendsAllWaitingMinersAndAReloadLosesTheirTrips) {
  OpenWith({50});
  Play("tap Shaft1/Miners");
  EXPECT_FALSE(Shaft().ModelCanBeClicked());
  // The reload falls when the miners have reached the stones. The 20 s after it would be ample for
  // the trips to end, so an empty stock shows that they were dropped and not resumed.
  Wait(OneWay());
  Reload();
  Wait(20);
  EXPECT_EQ(Shaft().Gold(), 0);

  // The second tap comes while the three miners are still out, so it adds nothing: three loads
  // arrive, not six.
  Play("tap Shaft1/Miners\nwait 1\ntap Shaft1/Miners\nwait 20");
  EXPECT_DOUBLE_EQ(Shaft().Gold(), 3 * Load());
}

TEST_F(MinerTest, FastMinersKeepUpWithTheirComputedRate) {
  OpenWith({1});
  AddBonus(BonusNodeType::NormalManagerCorridorSpeedBonus, 1, 19);
  AddBonus(BonusNodeType::NormalManagerCorridorGainPerSecondBonus, 1, 23);
  CompositeDisposable manager;
  // The subscription also fires for the present state, which starts the first trip, as nothing
  // else does. It calls StartWalking at each later change too, so the rate below holds only if a
  // call in mid trip changes nothing.
  Shaft().FirstWorker().WorkerStateRx().Subscribe(manager, [this] { Shaft().FirstWorker().StartWalking(); });

  Wait(60);
  // Gold per second divided by the computed rate. The margin of 1 percent leaves room for the trip
  // that is unfinished when the minute ends.
  EXPECT_NEAR(Shaft().Gold() / 60 / Shaft().CurrentValue().Value(), 1, 0.01);
}

TEST_F(MinerTest, AStashComesHomeAfterTheEffectAndPassesAReplacedStorageMethod) {
  OpenWith({1});
  // Makes the test fail if the stash is delivered through this replaceable method.
  Shaft().GoldStorageMethod = [](double) { ADD_FAILURE(); };
  Shaft().SetSuperManagerMiningFinishedHandler();
  // The handler set the miner going, as nothing else here does. After the walk he finishes three
  // loads and half of a fourth, and all of it stays in his stash.
  Wait(OneWay() + 3.5 * Mining());
  EXPECT_EQ(Shaft().Gold(), 0);

  Shaft().ResetMiningFinishedHandler();
  // The other half of the fourth load takes Mining() / 2, then he walks home with four loads. That
  // leaves Mining() / 2 to spare.
  Wait(Mining() + OneWay());
  EXPECT_DOUBLE_EQ(Shaft().Gold(), 4 * Load());
  EXPECT_EQ(Shaft().FirstWorker().WorkerStash().Value(), 0);
}

TEST_F(MinerTest, ADrillHidesTheMinersAndDiscardsTheirWork) {
  OpenWith({1});
  Shaft().SetDrillMiningFinishedHandler();
  Play("wait 20\nno Shaft1/Miner/Figure\nno StorageGold");
  Shaft().ResetMiningFinishedHandler();
  Play("wait 20\nsee Shaft1/Miner/Figure\nsee StorageGold");
  // One load in all: the 20 s under the drill have added nothing to it.
  EXPECT_EQ(Shaft().Gold(), Load());
}

TEST_F(MinerTest, TheStockIsCapped) {
  OpenWith({1});
  Shaft().SetGold(1e307);
  // The cap must hold in the savegame record as well, not just in what the model reports.
  EXPECT_EQ(Mine().Tier.Corridors[0]->Gold, MoneyCap::Max);
}

// The first frame shows only the shafts near the surface: the deeper shafts' miners come in the frames after it,
// from the top down, and their models work from the start.
TEST_F(MinerTest, TheMinersBelowTheFirstScreenComeAfterItAndWorkMeanwhile) {
  OpenWith({1, 1, 1, 1, 1, 1});
  // Looks the view up anew at each call, since views come and go. Null means that the shaft has
  // none at the moment.
  const auto minerOf = [this](int tier) {
    return Resolve<ICorridorProvider>().GetCorridorTransform(tier).Find("Miner");
  };
  // No time has passed since the mine was opened, so this is the state of the first frame.
  EXPECT_NE(minerOf(4), nullptr);
  EXPECT_EQ(minerOf(5), nullptr);
  EXPECT_EQ(minerOf(6), nullptr);
  Shaft(6).SetHasManagerAssigned(true);
  Shaft(6).PerformClick();
  EXPECT_FALSE(Shaft(6).FirstWorker().IsIdle());

  Play("wait 0.1");
  EXPECT_NE(minerOf(5), nullptr);
  ASSERT_NE(minerOf(6), nullptr);
  Wait(2 * OneWay(6) + Shaft(6).WorkerSecondsTillCapacityReachedStat().CurrentValue().Value());
  EXPECT_GT(Shaft(6).Gold(), 0);
}

// A shaft far below what the camera has shown keeps no miners, and gets them in the frame in which the camera comes to
// it, before that frame is drawn. Their views draw nothing from the game's chance, so that what falls to the player
// does not hang on where the camera has been.
TEST_F(MinerTest, AShaftFarOutOfSightGetsItsMinersWhenTheCameraComesToIt) {
  OpenWith(std::vector<int>(16, 1));
  const auto minerOf = [this](int tier) {
    return Resolve<ICorridorProvider>().GetCorridorTransform(tier).Find("Miner");
  };
  Wait(2);
  // Two seconds are enough for the shafts just below the screen, while shafts 15 and 16 still wait
  // for the camera.
  EXPECT_NE(minerOf(6), nullptr);
  EXPECT_EQ(minerOf(15), nullptr);
  EXPECT_EQ(minerOf(16), nullptr);
  Shaft(16).SetHasManagerAssigned(true);
  Shaft(16).PerformClick();

  // A copy of the random source as it stands before the camera moves. If anything drew a number in
  // between, the two would give different next values below.
  RandomSource chance = Random::Source();
  // The camera's position has the opposite sign to the shaft's Y, hence the minus.
  Resolve<CameraMovementView>().SetCurrentPosition(-Resolve<CorridorConfig>().GetCorridorPosition(16).Y);
  Play("wait 0.01\nsee Shaft16/Miner/Figure\nsee Shaft15/Miner/Figure");
  EXPECT_EQ(Random::Source().Next(), chance.Next());
  EXPECT_FALSE(Shaft(16).FirstWorker().IsIdle());
  Wait(2 * OneWay(16) + Shaft(16).WorkerSecondsTillCapacityReachedStat().CurrentValue().Value());
  EXPECT_GT(Shaft(16).Gold(), 0);
}

// A shaft that the camera has left far behind lets its miners' views go and gets them back as the camera returns. The
// miners work on meanwhile, so that what the mine earns is the same to the cent wherever the camera has been.
TEST_F(MinerTest, AShaftLeftFarBehindLetsItsMinersGoAndEarnsAsEver) {
  constexpr int Shafts = 30;
  const auto minerOf = [this](int tier) {
    return Resolve<ICorridorProvider>().GetCorridorTransform(tier).Find("Miner");
  };
  // Plays the same mine once with a resting and once with a roaming camera and returns the gold of
  // all shafts. Each miner is sent off again whenever his state changes, so the shafts earn
  // without a break.
  const auto earnings = [&](bool roams) {
    OpenWith(std::vector<int>(Shafts, 1));
    CompositeDisposable managers;
    for (int tier = 1; tier <= Shafts; ++tier) {
      for (const auto& miner : Shaft(tier).Workers())
        miner->WorkerStateRx().Subscribe(managers, [miner = miner.get()] { miner->StartWalking(); });
    }
    CameraMovementView& camera = Resolve<CameraMovementView>();
    const float bottom = -Resolve<CorridorConfig>().GetCorridorPosition(Shafts).Y;
    Play("wait 2");
    if (roams) {
      camera.SetCurrentPosition(bottom);
      Play("wait 5");
      EXPECT_EQ(minerOf(1), nullptr);
      EXPECT_FALSE(Resolve<ICorridorProvider>().GetController(1).IsStaffed().Value());
      EXPECT_NE(minerOf(Shafts), nullptr);
      // A stop halfway makes the shafts in between gain and lose their views too, before the
      // camera returns to the top.
      camera.SetCurrentPosition(camera.CurrentPosition() / 2);
      Play("wait 5");
      camera.SetCurrentPosition(0);
      Play("wait 0.01\nsee Shaft1/Miner/Figure");
      EXPECT_TRUE(Resolve<ICorridorProvider>().GetController(1).IsStaffed().Value());
      const auto& nodes = Resolve<ICorridorProvider>().GetCorridorTransform(1).Children();
      // Counts the views instead of finding one, so that a missing miner shows as well as one
      // created twice.
      EXPECT_EQ(std::ranges::count_if(nodes, [](const Node* node) { return node->Name() == "Miner"; }),
                std::ssize(Shaft(1).Workers()));
    } else {
      // Equals the roaming branch's 5 + 5 + 0.01 s. Both runs last 32.01 s, so their earnings can
      // be compared exactly.
      Play("wait 10.01");
    }
    Play("wait 20");
    EXPECT_EQ(minerOf(Shafts), nullptr);
    double gold = 0;
    for (int tier = 1; tier <= Shafts; ++tier) gold += Shaft(tier).Gold();
    return gold;
  };
  const double still = earnings(false);
  EXPECT_GT(still, 0);
  EXPECT_EQ(earnings(true), still);
}

TEST_F(MinerTest, AMinerOffScreenStandsStillAndIsInPlaceWhenHeIsSeen) {
  OpenWith({1, 1, 1, 1, 1});
  Play("wait 0.1");
  Node& shaft = Resolve<ICorridorProvider>().GetCorridorTransform(5);
  const Node& miner = *shaft.Find("Miner");
  const CorridorWorkerAnimConfig& places = Resolve<CorridorWorkerConfig>().AnimConfig;
  Shaft(5).PerformClick();
  // By now the model has been mining for half a second, yet the view, being off screen, has not
  // left its starting place.
  Wait(OneWay(5) + 0.5);
  EXPECT_EQ(miner.Position().X, places.StartPositionXForWorker);

  // Moves the shaft itself into view instead of the camera. The figure must then jump to the rocks
  // and not walk there from the start.
  shaft.SetY(-190);
  Wait(0.05);
  EXPECT_EQ(miner.Position().X, places.StartPositionXOfRocks);
}

TEST_F(MinerTest, AMinerWithoutABarStandsAtTheRockWhileHeMinesAndThenWalksHome) {
  OpenWith({50});
  // Needs a shaft with more than one miner; the bar is tested below with a single one.
  ASSERT_GT(Shaft().Workers().size(), 1u);
  const Node& miner = *Resolve<ICorridorProvider>().GetCorridorTransform(1).Find("Miner");
  const float home = miner.Position().X;
  Shaft().FirstWorker().StartWalking();
  // The looks fall at a quarter and at three quarters of the mining, then halfway home, and last
  // 0.1 s after the arrival. Between the first two he must not move at all.
  Wait(OneWay() + Mining() / 4);
  const float atRock = miner.Position().X;
  EXPECT_NE(atRock, home);
  Wait(Mining() / 2);
  EXPECT_EQ(miner.Position().X, atRock);

  Wait(Mining() / 4 + OneWay() / 2);
  EXPECT_GT(std::abs(miner.Position().X - atRock), 1);
  EXPECT_GT(std::abs(miner.Position().X - home), 1);
  Wait(OneWay() / 2 + 0.1);
  EXPECT_EQ(miner.Position().X, home);
}

TEST_F(MinerTest, HisBarShowsWhileHeMinesAndNeitherBeforeNorAfter) {
  OpenWith({1});
  Shaft().FirstWorker().StartWalking();
  for (int trip = 0; trip < 2; ++trip) {
    // The waits add up to one trip, 2 * OneWay() + Mining(), with looks in the middle of each leg.
    // The second round shows that the bar comes back after it has been hidden.
    Wait(OneWay() / 2);
    Play("no MiningProgress");
    Wait(OneWay() / 2 + Mining() / 2);
    Play("see MiningProgress");
    Wait(Mining() / 2 + OneWay() / 2);
    Play("no MiningProgress");
    Wait(OneWay() / 2);
    Shaft().FirstWorker().StartWalking();
  }
}

TEST(WorkerTint, BlinksWhileATintingEffectRunsAndUntilTheStashIsDelivered) {
  struct Area final : AbstractManageableModel {
    int Id() const override { return 1; }
    bool ModelCanBeClicked() const override { return false; }
    void PerformClick() override {}
  } area;
  struct Effect final : IManagerEffect {
    bool IsActive() const override { return true; }
    bool TintsWorkers() const override { return Tints; }
    bool Tints = false;
  } plain, tinting;
  struct Worker final : ITintableWorkerView {
    // Keeps only the last tint, which the test reads. Color{} stands for an untinted miner.
    void SetColorTint(Color tint) override { Tint = tint; }
    Color Tint;
  } worker;
  tinting.Tints = true;
  const WorkerTintAnimationConfig config;
  const ReactiveProperty<double> stash;
  // Declared last and so destroyed first, while the area, the worker, the config and the stash
  // still exist.
  const WorkerTintAnimationController controller(area, worker, config, stash);

  area.SetActiveEffect(&plain);
  RunSeconds(0.25);
  EXPECT_EQ(worker.Tint, Color{});
  area.SetActiveEffect(&tinting);
  RunSeconds(0.25);
  // A quarter of a second after the start the blink has taken out all green.
  EXPECT_NEAR(worker.Tint.G, 0, 0.02);

  stash.Set(5);
  area.SetActiveEffect(nullptr);
  // No effect runs now, but the stash holds 5, so the blinking goes on. Half a second later it is
  // at the same point of its cycle, with no green again.
  RunSeconds(0.5);
  EXPECT_NEAR(worker.Tint.G, 0, 0.02);
  stash.Set(0);
  RunSeconds(0.25);
  EXPECT_EQ(worker.Tint, Color{});
}

}  // namespace
}  // namespace lw
