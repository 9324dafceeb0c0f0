/*
 * Lets warehouse workers carry stock from the elevator and turn it into cash. Most tests arrange a
 * mine with a certain ground level and no cash, fill the stock and send the workers, all at once
 * by the click event or one at a time by PerformClick. Waiting times come from the model's own
 * rate, so they follow the tables. Other tests deal with upgrades, price overrides, a reload, and
 * the bar and pile that show the work.
 */
#include "mine/production/ground/ground_model.h"

#include "managers/area/manager_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/ground/ground_view.h"
#include "mine/production/ground/ground_worker_model.h"
#include "mine/production/ground/warehouse_model.h"
#include "mine/production/visuals/ore_pile.h"
#include "mine/production/visuals/timed_bar.h"
#include "player_services/ab_tests.h"
#include "support/mine_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

class GroundTest : public ArrangedMineTest {
 protected:
  // The second worker comes with this level, so one level below is the place to test the upgrade
  // that brings it.
  static constexpr int LevelWithTwoWorkers = 20;

  void ArrangeGround(int level) {
    Arrange(1, [level](MineSavegame& mine) { mine.Ground.Level = level; });
    // Empties the balance, so that it afterwards holds only what the deliveries brought.
    Cash().Set(0);
  }

  GroundModel& Ground() { return Resolve<GroundModel>(); }
  CashBalance Cash() { return Resolve<ICashModel>().ActiveCash(); }
  double Capacity() { return Ground().CapacityStat().CurrentValue().Value(); }
  // The current value is the rate of all workers together, so the load of the whole crew divided
  // by it gives the seconds of one trip.
  double SecondsOfFullTrip() {
    return Capacity() * Ground().NumberOfWorkersStat().CurrentValue().Value() / Ground().CurrentValue().Value();
  }
  void SendAll() { GlobalBus().Publish(GroundClickedEvent{}); }
};

TEST_F(GroundTest, WorkersShareTheStockAndNeverTakeMoreThanThereIs) {
  ArrangeGround(LevelWithTwoWorkers);
  // The first worker takes a full load and the second the remaining quarter.
  Ground().SetGoldStored(Capacity() * 1.25);
  Recorder deliveries(GlobalBus().OnEvent<GroundWorkerUnloadedResourceEvent>());
  SendAll();

  // The smaller load is back earlier, so shortly before a full trip is over only that quarter has
  // been paid.
  Wait(SecondsOfFullTrip() - 0.1);
  EXPECT_DOUBLE_EQ(Cash().Value(), Capacity() * 0.25);
  Wait(0.2);
  EXPECT_DOUBLE_EQ(Cash().Value(), Capacity() * 1.25);
  EXPECT_EQ(Ground().GoldStored(), 0);

  // With an empty stock nobody delivers, so the count stays at 2 and the workers are free again.
  SendAll();
  Wait(SecondsOfFullTrip());
  EXPECT_EQ(deliveries.Values.size(), 2u);
  EXPECT_TRUE(Ground().ModelCanBeClicked());
}

TEST_F(GroundTest, TheMultiplierAndBoostsRaiseADeliveryButNotItsTime) {
  ArrangeGround(1);
  Resolve<IBonusTree>().At(BonusNodeType::GroundWorkerResourceMultiplier).AddBonus(2);
  Resolve<ICurrentProductionBoostProvider>().AddBoost(BoostFactory::CreateItemBuffSavegame(600, 5));
  Resolve<ICurrentProductionBoostProvider>().AddBoost(BoostFactory::CreateAdBuffSavegame(600, 2));
  Ground().SetGoldStored(Capacity());
  SendAll();

  Wait(SecondsOfFullTrip() + 0.1);
  // The factors multiply, 2 * 5 * 2 = 20, while the text shows only the two boosts, 5 * 2 = 10.
  EXPECT_DOUBLE_EQ(Cash().Value(), Capacity() * 20);
  Play("see \"x10\"");
}

TEST_F(GroundTest, ABoostedDeliveryIsCappedByItselfAndAPlainOneWithTheBalance) {
  ArrangeGround(1);
  Cash().Set(MoneyCap::Max);
  // A plain delivery cannot lift the balance over the cap, so nothing is added to a full one. A
  // boosted delivery is limited to the cap by itself and then added, which gives twice the cap.
  Ground().Warehouse().Deliver(MoneyCap::Max);
  EXPECT_EQ(Cash().Value(), MoneyCap::Max);

  Resolve<ICurrentProductionBoostProvider>().AddBoost(BoostFactory::CreateItemBuffSavegame(600, 5));
  Ground().Warehouse().Deliver(MoneyCap::Max);
  EXPECT_EQ(Cash().Value(), 2 * MoneyCap::Max);
}

TEST_F(GroundTest, AManagerSendsOneWorkerAtATimeUnlessAnEffectHasTakenOver) {
  ArrangeGround(LevelWithTwoWorkers);
  Ground().PerformClick();
  EXPECT_EQ(Ground().GroundWorkers()[0]->State(), GroundWorkerState::WalkingToElevator);
  EXPECT_EQ(Ground().FirstWaitingGroundWorker(), Ground().GroundWorkers()[1]);

  // While the effect lasts, a click sends nobody and the second worker stays free. Once the effect
  // is finished, the same click sends that worker and none is left waiting.
  Ground().MakeWorkersInvisible();
  Ground().PerformClick();
  EXPECT_TRUE(Ground().ModelCanBeClicked());
  Ground().ManagerEffectFinished();
  Ground().PerformClick();
  EXPECT_FALSE(Ground().ModelCanBeClicked());
}

TEST_F(GroundTest, AnUpgradeBringsItsWorkerBeforeItIsAnnounced) {
  ArrangeGround(LevelWithTwoWorkers - 1);
  AbstractUpgradeableModel& upgrade = Ground().UpgradeableModel();
  Cash().Set(upgrade.CurrentUpgradeCost().Value());
  Recorder changes(GlobalBus().OnEvent<GroundLevelChangedEvent>());
  Recorder rewards(GlobalBus().OnEvent<GroundSuperCashGainedEvent>());

  upgrade.UpgradeCommand().Execute();
  ASSERT_EQ(changes.Values.size(), 1u);
  // The event already carries the new count, so the worker has to be added before the level change
  // is published.
  EXPECT_EQ(changes.Values[0].NewNumberOfWorkers, 2);
  EXPECT_EQ(rewards.Values.size(), 1u);
  EXPECT_EQ(Mine().Ground.Level, LevelWithTwoWorkers);
  EXPECT_EQ(Mine().Ground.NumberOfWorkers, 2);
  EXPECT_EQ(Cash().Value(), 0);
}

TEST_F(GroundTest, AFeatureTestChangesThePricesOfOneContinent) {
  Play("ready\nexpect-error \"could not be parsed\"");
  const IMineDataProvider& mines = Resolve<IMineDataProvider>();
  const auto prices = [&] { return std::pair(mines[1].GroundData.Cost(2), mines[6].GroundData.Cost(2)); };
  const auto usual = prices();
  auto& features = Resolve<ICheatAbTestFeatureService>();

  // The override names only the Regular continent, so mine 6 keeps its price. Prices are read anew
  // on each call and must not come from data kept from before the change.
  features.ActivateFeature(AbTestFeatureType::NormalMineDifficultyOverride, R"({"Regular": 3})");
  EXPECT_EQ(prices(), std::pair(usual.first * 3, usual.second));
  // Text that cannot be parsed drops the earlier override too and brings back the usual prices.
  features.ActivateFeature(AbTestFeatureType::NormalMineDifficultyOverride, "{");
  EXPECT_EQ(prices(), usual);
}

TEST_F(GroundTest, AReloadEndsTheTripsAndCountsTheWorkersAnew) {
  ArrangeGround(1);
  Ground().SetGoldStored(Capacity() + 3);
  SendAll();
  // Past the middle of the trip, so the worker already carries a full load and 3 are left in the
  // stock.
  Wait(SecondsOfFullTrip() / 2 + 0.5);
  // A wrong count on purpose: the reload must work it out from level 1 again, which gives 1.
  Mine().Ground.NumberOfWorkers = 4;

  Reload();
  // A whole trip's time passes without a payment, so the load under way at the reload does not
  // arrive later.
  Wait(SecondsOfFullTrip());
  EXPECT_EQ(Mine().Ground.NumberOfWorkers, 1);
  EXPECT_DOUBLE_EQ(Ground().GoldStored(), 3);
  EXPECT_EQ(Cash().Value(), 0);
}

TEST_F(GroundTest, ABarThatIsRetimedToNothingEnds) {
  Play("ready");
  auto& bar = Instantiate<TimedBarView>("parts/work_bar", Resolve<GroundView>().GetNode());
  const ProgressBar& shown = *bar.GetNode().Get<ProgressBar>();
  bar.Run(2);
  Wait(1);
  // The elapsed second is kept and measured against the new duration, so 1 of 4 gives 0.25.
  bar.Retime(4);
  EXPECT_NEAR(shown.Progress(), 0.25, 0.02);

  // A duration of zero ends the bar at once instead of dividing by it.
  bar.Retime(0);
  EXPECT_FALSE(bar.GetNode().IsActiveSelf());
  Wait(0.5);
  EXPECT_EQ(shown.Progress(), 0);
}

TEST(OrePile, GrowsInStepsFromNothingToFull) {
  // No ore and no capacity both mean no step, -1. Any ore shows at least step 0; 39 of 100 lies at
  // 1.95 of five steps and gives 1, and an amount far beyond the range of an int still ends at the
  // last step, 4.
  EXPECT_EQ(OrePileView::StepOf(0, 100, 5), -1);
  EXPECT_EQ(OrePileView::StepOf(10, 0, 5), -1);
  EXPECT_EQ(OrePileView::StepOf(1, 100, 5), 0);
  EXPECT_EQ(OrePileView::StepOf(39, 100, 5), 1);
  EXPECT_EQ(OrePileView::StepOf(1e300, 100, 5), 4);
}

}  // namespace
}  // namespace lw
