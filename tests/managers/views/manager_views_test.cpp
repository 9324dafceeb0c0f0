/*
 * Plays a whole mine through scripted taps and checks its managers: the panel that lists them,
 * their figures in the mine, the work they start by themselves and their sale. The base fixture
 * arranges a rich mine and hires straight through the pool model, so the tests tap the screen
 * where the screen is their subject. The sale fixture builds on it and starts with the sell panel
 * already open. Results are read from the screen, the models and the savegame.
 */
#include <algorithm>

#include "ads/video_adapter.h"
#include "engine/scene/node.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_pool.h"
#include "map/camera/mine_camera.h"
#include "mine/production/corridor/corridor_config.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/miner/corridor_worker_model.h"
#include "support/mine_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

class ManagerViewsTest : public ArrangedMineTest {
 protected:
  // A mine that is far enough for swiping, with cash for any hire.
  void ArrangeRichMine(int shafts) {
    Arrange(shafts, [](MineSavegame& mine) {
      for (const auto& shaft : mine.Tier.Corridors) shaft->Level = 10;
      mine.Tutorial.CorridorGoldChangedAtLeastOnce = mine.Tutorial.GroundGoldChangedAtLeastOnce = true;
    });
    // Comes after Arrange because it goes to the running game's cash model and not into the
    // savegame.
    Resolve<ICashModel>().ActiveCash().Set(1e200);
  }

  // Hires through the model, without the panel. The first manager for a place takes it, and a
  // further one for the same place waits in reserve, which the sale tests rely on.
  BasicManagerModel& Hire(ManagerArea area, int tier = 1) {
    return Resolve<IBasicManagerPoolModel>().UnlockManager(area, tier);
  }
  // The half second lets the panel open before a script looks for its buttons.
  void OpenList(ManagerArea area, int tier = 1) {
    GlobalBus().Publish(OpenManagerInfopanelEvent{area, tier});
    Wait(0.5);
  }
  // Searches the text of the screen listing, so it tells managers apart only as far as their names
  // differ.
  bool Shows(const IManagerModel& manager) { return Play("screen").find(manager.Name()) != std::string::npos; }
};

// The ring runs Shaft 1, Shaft 2, elevator, warehouse and back to Shaft 1, and a swipe to the left
// steps it just as NavigateRight does. The manager hired on Shaft 2's page is then assigned from
// Shaft 1's page, which moves him: the savegame holds tier 1 and his figure leaves the second
// shaft.
TEST_F(ManagerViewsTest, TheListStepsRoundTheRingWithoutOpeningTheStatsPanels) {
  ArrangeRichMine(2);
  OpenList(ManagerArea::Corridor, 1);
  Play(R"(tap NavigateRight
          see "Shaft 2 Manager"
          tap Hire
          drag 400 200 150 200
          see "Elevator Manager"
          see EmptyPlace
          tap NavigateRight
          see "Warehouse Manager"
          no GroundPanel
          tap NavigateRight
          see "Shaft 1 Manager"
          see "Shaft 2"
          tap Assign
          state /Data/Mines/0/ManagerPool/Corridor/Assignments/0/Tier == 1
          back
          wait 1
          see CorridorManager1
          no CorridorManager2
          tap Shaft1/LevelButton
          wait 0.5
          tap NavigateRight
          wait 0.5
          see "Shaft 2 · Level 10"
          no ManagerPanel)");
}

TEST_F(ManagerViewsTest, AFilterHidesOtherEffectsButNeverANewHire) {
  ArrangeRichMine(1);
  // One of the twenty takes the shaft's place; the others fill the reserve that the filter is
  // judged on.
  for (int hire = 0; hire < 20; ++hire) Hire(ManagerArea::Corridor);
  const auto& managers = Resolve<IBasicManagerPoolModel>().GetAllUnlockedUnsoldManagers();
  OpenList(ManagerArea::Corridor);

  Play("tap Filter3");
  int shown = 0;
  for (const BasicManagerModel* manager : managers) {
    if (manager->Target() || !Shows(*manager)) continue;
    ++shown;
    EXPECT_EQ(manager->EffectId(), static_cast<int>(ManagerEffect::CorridorUpgradeCostReduction));
  }
  // Without this the loop would also pass on an empty list.
  EXPECT_GT(shown, 0);

  // A single hire could happen to have the filtered effect and prove nothing, hence six. back() is
  // read after each hire to get the newest manager.
  for (int hire = 0; hire < 6; ++hire) {
    Play("tap Filter3\ntap Hire\nwait 0.1");
    EXPECT_TRUE(Shows(*managers.back()));
  }
}

TEST_F(ManagerViewsTest, WorkersThatAnUpgradeAddsAreSentOffToo) {
  ArrangeRichMine(1);
  Hire(ManagerArea::Corridor);
  Wait(1);
  CorridorModel& shaft = *Resolve<ICorridorProvider>().GetCorridor(1);
  // Counted first, so that the loop ends at the very upgrade that adds a miner. The manager is
  // already at work by then and has to send off the newcomer as well, which leaves nothing in the
  // shaft to click.
  const std::size_t miners = shaft.Workers().size();
  while (shaft.Workers().size() == miners) shaft.CheatUpgrade();
  Wait(0.3);
  EXPECT_FALSE(shaft.ModelCanBeClicked());
}

TEST_F(ManagerViewsTest, AShaftsManagerSendsItsMinersOffAgainAsTheyComeHomeAndLeavesOtherShaftsAlone) {
  using enum CorridorWorkerState;
  ArrangeRichMine(2);
  const ICorridorProvider& shafts = Resolve<ICorridorProvider>();
  const CorridorModel& managed = *shafts.GetCorridor(2);
  // Both recorders start before the hire and begin with the state they find, which is why the
  // unmanaged shaft ends with the single entry Idle.
  Recorder miner(managed.FirstWorker().WorkerStateRx());
  Recorder elsewhere(shafts.GetCorridor(1)->FirstWorker().WorkerStateRx());
  Hire(ManagerArea::Corridor, 2);
  // A trip is the way there, the filling and the way back. With 2 s each way and 3 s of filling it
  // takes 7 s, and the test waits 15 s, long enough for two departures.
  const double trip = 2 * managed.WorkerSecondsOneWayStat().CurrentValue().Value() +
                      managed.WorkerSecondsTillCapacityReachedStat().CurrentValue().Value();
  Wait(2 * trip + 1);
  EXPECT_GE(std::ranges::count(miner.Values, WalkingFromStorageToStones), 2);
  EXPECT_EQ(elsewhere.Values, std::vector{Idle});
}

// Below the first screen, a manager's figure comes with his shaft's miners, after the mine's first frame.
TEST_F(ManagerViewsTest, ADeepShaftsManagerComesOnScreenWithItsMiners) {
  ArrangeRichMine(6);
  Hire(ManagerArea::Corridor, 1);
  Hire(ManagerArea::Corridor, 6);
  Reload();
  // Taken after Reload, so that the nodes belong to the new scene. No time passes before the next
  // three checks.
  const Node& shaft = Resolve<ICorridorProvider>().GetCorridorTransform(6);
  const Node& mine = *shaft.Parent()->Parent();
  EXPECT_NE(mine.Find("CorridorManager1"), nullptr);
  EXPECT_EQ(mine.Find("CorridorManager6"), nullptr);
  EXPECT_EQ(shaft.Find("Miner"), nullptr);

  Wait(0.1);
  EXPECT_NE(mine.Find("CorridorManager6"), nullptr);
  EXPECT_NE(shaft.Find("Miner"), nullptr);
}

// He goes with his shaft's miners as the camera leaves them far behind, sends them off all the while, and comes back
// with them.
TEST_F(ManagerViewsTest, AShaftsManagerGoesOffScreenWithItsMinersAndClicksForThemMeanwhile) {
  using enum CorridorWorkerState;
  ArrangeRichMine(30);
  Hire(ManagerArea::Corridor, 1);
  const Node& shaft = Resolve<ICorridorProvider>().GetCorridorTransform(1);
  const Node& mine = *shaft.Parent()->Parent();
  CameraMovementView& camera = Resolve<CameraMovementView>();
  Wait(0.1);
  ASSERT_NE(mine.Find("CorridorManager1"), nullptr);

  // Shafts lie at negative heights while the camera's position counts depth as positive, hence the
  // minus sign.
  camera.SetCurrentPosition(-Resolve<CorridorConfig>().GetCorridorPosition(30).Y);
  Wait(2);
  EXPECT_EQ(mine.Find("CorridorManager1"), nullptr);
  EXPECT_EQ(shaft.Find("Miner"), nullptr);
  const CorridorModel& managed = *Resolve<ICorridorProvider>().GetCorridor(1);
  // Recording starts once the figures are gone, so the departures counted below happen off screen.
  Recorder miner(managed.FirstWorker().WorkerStateRx());
  Wait(2 * (2 * managed.WorkerSecondsOneWayStat().CurrentValue().Value() +
            managed.WorkerSecondsTillCapacityReachedStat().CurrentValue().Value()) +
       1);
  EXPECT_GE(std::ranges::count(miner.Values, WalkingFromStorageToStones), 2);

  camera.SetCurrentPosition(0);
  Wait(0.05);
  const Node* figure = mine.Find("CorridorManager1");
  ASSERT_NE(figure, nullptr);
  // Find gives one match, so the siblings are counted to show that he came back once and not
  // twice.
  const auto figures = figure->Parent()->Children();
  EXPECT_EQ(std::ranges::count_if(figures, [](const Node* node) { return node->Name() == "CorridorManager1"; }), 1);
  EXPECT_NE(shaft.Find("Miner"), nullptr);
}

TEST_F(ManagerViewsTest, TheElevatorsManagerWaitsQuietlyForTheFirstShaft) {
  ArrangeRichMine(0);
  Hire(ManagerArea::Elevator);
  // With no shaft there is nothing to fetch, so the elevator stays on top in spite of its manager.
  // The first shaft sets it going without another hire or click.
  Wait(2);
  EXPECT_EQ(Mine().Elevator.ElevatorState, ElevatorState::WaitingOnTop);
  Play("tap BuildShaft\nwait 0.5");
  EXPECT_NE(Mine().Elevator.ElevatorState, ElevatorState::WaitingOnTop);
}

TEST_F(ManagerViewsTest, AReloadWithOpenPanelsKeepsTheEffectRunning) {
  ArrangeRichMine(1);
  for (int hire = 0; hire < 4; ++hire) Hire(ManagerArea::Ground);
  Hire(ManagerArea::Elevator);
  OpenList(ManagerArea::Ground);
  // Leaves the sell panel open over the list while the effect runs. After the reload the panels
  // must be gone, but the effect must go on in the model and in the aura.
  Play("tap Activate\ntap Sell\nwait 0.5\nsee SellForHalf");
  Reload();
  Play("no ManagerPanel\nsee GroundManager/Aura");
  EXPECT_TRUE(Resolve<IManagerPoolModel>().GetAssignedManager(ManagerArea::Ground, 1)->Effect().IsActive());
}

class ManagerVideoSaleTest : public ManagerViewsTest {
 protected:
  // Opens the sell panel for the only manager in reserve, in a mine that earns nothing.
  void SetUp() override {
    ArrangeRichMine(4);
    for (int tier = 1; tier <= 4; ++tier) Hire(ManagerArea::Corridor, tier);
    // Tier 1 already has its manager, so this fifth hire goes to the reserve.
    price_ = Resolve<IBasicManagerPoolModel>().PurchasePrice(Hire(ManagerArea::Corridor));
    // Set to zero after the last hire is paid, so that the balance is the refund itself and can be
    // compared exactly.
    Resolve<ICashModel>().ActiveCash().Set(0);
    OpenList(ManagerArea::Corridor);
    Play("tap Sell\nwait 3");
  }

  double Refund() { return Resolve<ICashModel>().ActiveCash().Value(); }

  double price_ = 0;
};

TEST_F(ManagerVideoSaleTest, OnlyAVideoThatIsWatchedToItsEndPaysTheWholePrice) {
  // Closing the video early neither pays nor takes the manager, and the offer stays open for the
  // second try.
  Play("tap SellForVideo\nwait 1\ntap CloseVideo\nwait 5");
  EXPECT_EQ(Refund(), 0);
  EXPECT_TRUE(Mine().ManagerPool.Corridor.SoldManagers.empty());

  Play("tap SellForVideo\nwait 7\nno ManagerSellPanel\nsee Hire");
  EXPECT_EQ(Refund(), price_);
}

TEST_F(ManagerVideoSaleTest, ASwipeOnTheOfferLeavesTheListBehindItAlone) {
  // The same swipe steps the list when nothing covers it, so finding Shaft 1 again shows that the
  // panel kept it.
  Play(R"(drag 400 480 150 480
          back
          wait 0.5
          no ManagerSellPanel
          see "Shaft 1 Manager")");
}

TEST_F(ManagerVideoSaleTest, TheFallbackAdPaysTheSame) {
  GlobalBus().Publish(ForceDummyAdProviderEvent{true});
  DummyRewardedVideoAdapter::Cheats().DummyIsReady.Set(false);
  Play("wait 40\ntap SellForVideo\nwait 13");
  // The refund comes with the closing of the ad: the balance is still zero until its close button
  // is tapped.
  EXPECT_EQ(Refund(), 0);
  Play("tap FallbackAd/panel/btn_close\nwait 1\nno ManagerSellPanel");
  EXPECT_EQ(Refund(), price_);
}

}  // namespace
}  // namespace lw
