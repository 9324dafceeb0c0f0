/*
 * Checks what a mine earns while nobody plays it: the rate, the boosts and doublers on top, and
 * how the sum is offered and paid. A typical test opens mine 1, lets time pass with Away, Pass or
 * Kill, and compares the offer or the balance with the rate times the seconds. A long and
 * worthwhile absence opens a panel and waits for Collect or one of its paid variants; a smaller
 * one goes straight to the balance. The balance starts at 10, which is why that number returns in
 * the sums.
 */
#include "ads/video_events.h"
#include "economy_fixture.h"
#include "features/platform/platform_events.h"
#include "mine/economy/economy_interfaces.h"

namespace lw {
namespace {

constexpr double AnHour = 3600;

// The scene's areas, reduced to the price of their cheapest next level.
struct CheapestUpgradeStub final : ICheapestUpgradePrice {
  std::optional<double> CheapestUpgradePrice() const override { return Price; }
  // Zero means that any earnings are worth an upgrade, so by default the price never keeps the
  // panel away. An empty value stands for nothing left to upgrade.
  std::optional<double> Price = 0;
};

class IdleCashTest : public EconomyTest {
 protected:
  // Bound in the project, before any Open, so that each scene's models find it through the parent
  // container.
  IdleCashTest() { project_.BindInstance<ICheapestUpgradePrice>(upgrades_); }

  IdleCashModel& Idle() { return Get<IdleCashModel>(); }
  double Rate() { return Idle().DollarPerSecondWithoutBoosts().Value(); }
  double Offer() { return Idle().IdleCashStored().Value(); }
  ICurrentProductionBoostProvider& Boosts() { return Get<ICurrentProductionBoostProvider>(); }

  CheapestUpgradeStub upgrades_;
  MineSavegame& mine_ = AddMine(1, 1, true);
  // Listens from before the first Open, so panels that a start brings up are recorded too.
  Recorder<OpenIdleCashPanelCommand> panels_{GlobalBus().OnEvent<OpenIdleCashPanelCommand>()};
};

TEST_F(IdleCashTest, TheRateIsThatOfTheSlowestManagedArea) {
  // Shaft 2 has no manager. It counts towards the possible rate but not towards the actual one.
  AddRecord(mine_.Tier.Corridors, 2);
  // High levels here leave the shafts as the slowest area. Idle cash is a fifth of that area's
  // throughput.
  mine_.Elevator.Level = mine_.Ground.Level = 100;
  Open(1);
  const MineData& data = Get<MineData>();
  const double firstShaft = CorridorThroughput(data, 1, 1, {});
  EXPECT_CASH(Rate(), 0.2 * firstShaft);
  EXPECT_CASH(Idle().PossibleIdleCashPerSec().Value(), 0.2 * (firstShaft + CorridorThroughput(data, 1, 2, {})));

  mine_.Tier.Corridors[0]->Level = 100;
  mine_.Ground.Level = 1;
  // The levels were written straight into the records, so the models need a little running time to
  // take them up.
  RunSeconds(1.1);
  EXPECT_EQ(Idle().Throughput().Automated.Bottleneck(), ManagerArea::Ground);
  EXPECT_CASH(Rate(), 0.2 * GroundThroughput(data, 1, {}));

  // One area without a manager breaks the chain, and the mine then earns nothing while away.
  mine_.ManagerPool.Elevator.Assignments.clear();
  Away(AnHour);
  EXPECT_FALSE(Idle().WorkflowAutomated().Value());
  EXPECT_EQ(Cash().Value(), 10);
  EXPECT_TRUE(panels_.Values.empty());
}

TEST_F(IdleCashTest, LastingBonusesRaiseTheRateButManagerEffectsDoNot) {
  Open(1);
  const double plain = Rate();
  auto& tree = Get<IBonusTree>();
  BonusNodeFactory::CreateCorridorNodes(tree, 1);
  // This node belongs to a manager's effect, which ends with play, so even a bonus of 5 leaves the
  // idle rate as it was.
  tree.At(BonusNodeType::NormalManagerCorridorGainPerSecondBonus, 1).AddBonus(5);
  EXPECT_CASH(Rate(), plain);

  tree.At(BonusNodeType::Mine, 1).AddBonus(3);
  tree.At(BonusNodeType::MineIdleCash, 1).AddBonus(0.5);
  // The mine's bonus multiplies by 3, while the idle bonus is added to 1, giving 1.5, so together
  // 4.5 times the plain rate.
  EXPECT_CASH(Rate(), plain * 3 * 1.5);
}

// SecondsPaid turns boosted time into seconds at the plain rate. Boosts of one group run one after
// the other, and 2 and 2 + 1e-12 count as one group: 600 + 900 extra seconds. Different groups run
// together, item factors adding up and the ad multiplying them: 2 * (3 + 5) = 16 for 600 seconds,
// 3 for the next 600, then 1 for the last 2400.
TEST_F(IdleCashTest, EachBoostCountsForTheSecondsThatItRan) {
  const auto ad = BoostFactory::CreateAdBuffSavegame;
  const auto item = BoostFactory::CreateItemBuffSavegame;
  const struct {
    const char* Name;
    RecordList<BuffSavegame> Boosts;
    double SecondsAway, SecondsPaid;
  } cases[] = {
      {"none", {}, AnHour, AnHour},
      {"ends on the way", {ad(600, 2)}, AnHour, AnHour + 600},
      {"one group queues", {ad(600, 2), ad(900, 2 + 1e-12)}, AnHour, AnHour + 1500},
      {"groups side by side", {ad(600, 2), item(1200, 3), item(600, 5)}, AnHour, 600 * 16 + 600 * 3 + 2400},
      {"no time at all", {ad(0, 2)}, AnHour, AnHour},
      {"a year", {item(600, 10)}, 365 * 24 * AnHour, 365 * 24 * AnHour + 9 * 600},
      {"outlasts the absence", {ad(7200, 2)}, AnHour, 2 * AnHour},
  };
  // Paused keeps the models alive through the absence; killed has to work the same sum out from
  // the savegame alone.
  for (const bool isKilled : {false, true}) {
    for (const auto& [name, boosts, secondsAway, secondsPaid] : cases) {
      SCOPED_TRACE(std::string(name) + (isKilled ? ", killed" : ", paused"));
      mine_.BuffCollection.Buffs.clear();
      Open(1);
      // Copies, because the table's boosts are needed again in the second round.
      for (const auto& boost : boosts) Boosts().AddBoost(std::make_shared<BuffSavegame>(*boost));
      if (isKilled) Kill();
      Away(secondsAway);
      if (isKilled) Open(1);
      EXPECT_CASH(Offer(), Rate() * secondsPaid);
      EXPECT_CASH(Idle().CalculateIdleCashWithoutBoosts() + Idle().CalculateTempBoostValue(), Offer());
    }
  }
}

TEST_F(IdleCashTest, TheDoublersAddUpWithItemBoostsAndTheIdleOneCountsOnlyWhileAway) {
  // Set before Open, which copies the doublers out of the savegame.
  savegame_->Iaps->BoughtOfferIds = {2, 1};  // the cash doubler and the idle doubler
  Open(1);
  Boosts().AddBoost(BoostFactory::CreateItemBuffSavegame(600, 5));
  // The cash doubler's 2 and the item's 5 make 7; the idle doubler adds 2 more for time away,
  // which makes 9.
  EXPECT_EQ(Boosts().CurrentIncreaseFactor().Value(), 7);
  EXPECT_CASH(Idle().IdleCashPerSec().Value(), Rate() * 9);

  Away(AnHour);
  // Without the item the factor away is 2 + 2 = 4, so 3 of it is the permanent extra over the
  // plain rate. The item adds its 5 for the 600 seconds that it lasts.
  EXPECT_CASH(Idle().CalculatePermIdleBoostValue(), Rate() * 3 * AnHour);
  EXPECT_CASH(Idle().CalculateTempBoostValue(), Rate() * 5 * 600);
}

TEST_F(IdleCashTest, AnOfferIsPaidExactlyOnce) {
  Open(1);
  const double hour = Rate() * AnHour;
  Away(AnHour);
  ASSERT_EQ(panels_.Take().size(), 1u);
  EXPECT_EQ(Cash().Value(), 10);

  // The game ends with the panel still open. The offer must come back on the next start with the
  // same amount.
  Kill();
  Open(1);
  ASSERT_EQ(panels_.Values.size(), 1u);
  EXPECT_CASH(panels_.Take()[0].IdleCash, hour);

  // This time the scene ends in the regular way, which pays the offer without a click. Collecting
  // afterwards, with or without a video, must find nothing.
  Open(1);
  EXPECT_CASH(Cash().Value(), 10 + hour);
  Idle().Collect();
  EXPECT_EQ(Idle().CollectWithVideo(RewardedVideoResult::Finished), 0);
  EXPECT_CASH(Cash().Value(), 10 + hour);
  EXPECT_TRUE(panels_.Values.empty());
}

// The welcome is for an absence of five minutes or more that earned at least the cheapest next upgrade; anything less
// is paid at once, without a panel.
TEST_F(IdleCashTest, OnlyAnAbsenceWorthAnUpgradeIsWelcomed) {
  Open(1);
  const double fiveMinutes = Rate() * 300;
  // Both limits are inclusive: exactly 300 seconds and exactly the price are enough.
  const struct {
    const char* Name;
    double SecondsAway;
    std::optional<double> Price;
    bool Welcomed;
  } cases[] = {
      {"short but rich", 299, 0, false},
      {"long enough and worth it", 300, fiveMinutes, true},
      {"long enough but too little", 300, fiveMinutes * 1.01, false},
      {"nothing left to upgrade", 300, std::nullopt, true},
  };
  for (const auto& [name, secondsAway, price, welcomed] : cases) {
    SCOPED_TRACE(name);
    upgrades_.Price = price;
    const double before = Cash().Value();
    Away(secondsAway);
    EXPECT_EQ(panels_.Take().size(), welcomed ? 1u : 0u);
    // Pays an offer that was welcomed and does nothing where the cash was paid at once, so the
    // balance must grow by the same rule in all cases.
    Idle().Collect();
    EXPECT_CASH(Cash().Value() - before, Rate() * secondsAway);
  }
}

TEST_F(IdleCashTest, AVideoMakesUpTheMultipleEvenAfterThePanelHasGone) {
  Open(1);
  Away(AnHour);
  const double offer = Offer();
  Idle().Collect();
  // The result is the whole doubled amount, although one offer was already paid by Collect. The
  // balance grows just by the missing part, to twice the offer in total.
  EXPECT_CASH(Idle().CollectWithVideo(RewardedVideoResult::Finished), 2 * offer);
  EXPECT_EQ(Idle().CollectWithVideo(RewardedVideoResult::Finished), 0);
  EXPECT_CASH(Cash().Value(), 10 + 2 * offer);
}

TEST_F(IdleCashTest, TriplingCostsSuperCash) {
  Open(1);
  Away(AnHour);
  const double offer = Offer();
  // The price is 200: with 199 the offer is left untouched, and 450 falls to 250.
  SetSuperCash(199);
  EXPECT_EQ(Idle().CollectWithSuperCash(), 0);
  EXPECT_EQ(Offer(), offer);

  SetSuperCash(450);
  Idle().CollectWithSuperCash();
  // There is enough left for a second tripling, but no offer, so nothing more is charged.
  Idle().CollectWithSuperCash();
  EXPECT_CASH(Cash().Value(), 10 + 3 * offer);
  EXPECT_EQ(SuperCash(), 250);
}

TEST_F(IdleCashTest, TimePlayedAndAClockSetBackPayNothing) {
  Open(1);
  // Time that passes without a pause was played, and opening the mine again must not pay for it.
  Pass(50);
  Open(1);
  Boosts().AddBoost(BoostFactory::CreateAdBuffSavegame(600, 2));
  Away(-AnHour);
  // A clock set back must not lengthen the boost either.
  EXPECT_EQ(Boosts().AdBoostTimeLeft().Value(), 600);
  Kill();
  Pass(-AnHour);
  Open(1);
  EXPECT_EQ(Cash().Value() + Offer(), 10);

  // Until the clock is back where the mine was paid until, time away is time already paid.
  Away(10);
  EXPECT_EQ(Cash().Value(), 10);
  // The mine was paid until second 50, and two hours back put the clock at -7150. After 10 and
  // 7200 seconds it stands at 60, so 10 seconds are new. The boost adds nothing to them, and the
  // long absence still opens no panel.
  Away(2 * AnHour);
  EXPECT_CASH(Cash().Value(), 10 + Rate() * 10);
  EXPECT_TRUE(panels_.Values.empty());
}

TEST_F(IdleCashTest, AShortAbsenceDuringAVideoDoesNotCount) {
  Open(1);
  Recorder<OfflineTimerEvent> absences(GlobalBus().OnEvent<OfflineTimerEvent>());
  GlobalBus().Publish<StartPlayingVideoEvent>();
  // During a video an absence counts from 900 seconds on. These 899 are dropped for good: the
  // balance below holds pay for 900 seconds and no more.
  Away(899);
  EXPECT_TRUE(absences.Values.empty());
  Away(900);
  EXPECT_CASH(Cash().Value(), 10 + Rate() * 900);
  EXPECT_TRUE(panels_.Values.empty());
}

TEST_F(IdleCashTest, TheFallbackAdCountsAsAVideoUntilItsSceneEnds) {
  Open(1);
  GlobalBus().Publish<OpenFallbackAdCommand>();
  // Long enough for a panel in ordinary play, but short of the 900 seconds that apply during a
  // video.
  Away(600);
  EXPECT_TRUE(panels_.Values.empty());
  Open(1);
  Away(600);
  EXPECT_EQ(panels_.Values.size(), 1u);
}

// A visit to one of the game's pages is forgiven like a video, but only the return from it: a first like comes
// before the visit, so nothing else would end it.
TEST_F(IdleCashTest, OnlyTheReturnFromASocialPageIsForgivenAShortAbsence) {
  Open(1);
  Recorder<OfflineTimerEvent> absences(GlobalBus().OnEvent<OfflineTimerEvent>());
  // The first like is published ahead of the visit and must not use up the forgiveness, which
  // covers one return.
  GlobalBus().Publish<LikedUsEvent>();
  GlobalBus().Publish<LikingUsEvent>();
  Away(300);
  EXPECT_TRUE(absences.Values.empty());
  Away(300);
  ASSERT_EQ(absences.Values.size(), 1u);
  EXPECT_EQ(absences.Values[0].OfflineTimeInSeconds, 300);
  EXPECT_FALSE(absences.Values[0].VideoWasStarted);
}

TEST_F(IdleCashTest, AClosedMineStoresItsCashUntilItIsCollectedOrOpened) {
  AddMine(6, 0, false);
  // Opening mine 6 makes mine 1 the closed one, the single entry in the list.
  Open(6);
  ClosedMineModel& closed = *Get<IMineModelContainer>().ClosedMineModels().at(0);
  const double rate = closed.DollarPerSecondWithoutBoosts().Value();
  closed.BoostManager().AddBoost(BoostFactory::CreateAdBuffSavegame(3, 2));
  RunSeconds(10.5);
  // Ten whole seconds are stored and the half second is not. The boost doubles three of them: 10 +
  // 3 = 13.
  EXPECT_NEAR(closed.DollarStored().Value(), rate * 13, 1e-6);

  const double stored = closed.DollarStored().Value();
  closed.ClosedIdleCashModel().CollectBonusIdleGoldCommand().Execute();
  // The bonus collection pays double into the closed mine's own currency, and the currency of the
  // open mine stays at 10.
  EXPECT_CASH(Get<ICashModel>().GetCash(CashType::Regular).Value(), 10 + 2 * stored);
  EXPECT_EQ(Cash().Value(), 10);

  Away(AnHour);
  Open(1);
  // Opening the mine moves the hour it stored into an offer, so the store must be empty afterwards
  // or the cash would count twice.
  EXPECT_CASH(Offer(), rate * AnHour);
  EXPECT_EQ(panels_.Values.at(0).OfflineSeconds, AnHour);
  EXPECT_EQ(mine_.DollarStored, 0);
}

TEST_F(IdleCashTest, BoostsQueueCountDownAndAreForgottenOncePaid) {
  Open(1);
  Recorder<ProductionIncreaseBoostExpiredEvent> expired(GlobalBus().OnEvent<ProductionIncreaseBoostExpiredEvent>());
  Recorder<std::int64_t> timeLeft(Boosts().GetActiveTimerWithGroup({2, BuffType::Multiplicative}));
  const auto first = BoostFactory::CreateAdBuffSavegame(100, 2);
  Boosts().AddBoost(first);
  Boosts().AddBoost(BoostFactory::CreateAdBuffSavegame(50, 2));
  Boosts().AddBoost(BoostFactory::CreateItemBuffSavegame(110, 5));
  EXPECT_THROW(Boosts().AddBoost(first), ArgumentError);
  // The two ad boosts queue, so one 2 applies next to the item's 5. The shortest time left is the
  // item's 110, as the ads together last 150.
  EXPECT_EQ(Boosts().CurrentIncreaseFactor().Value(), 10);
  EXPECT_EQ(Boosts().LeastTimeLeft().Value(), 110);

  Away(120);
  EXPECT_EQ(Boosts().CurrentIncreaseFactor().Value(), 2);
  // Turns the group's factor from 2 into 4 while a boost is running. For the old group the timer
  // then reads 0, which ends the recorded list: 100, 100 + 50, 150 - 120, 0.
  GlobalBus().Publish(
      ProductionIncreaseBoostChangingEvent{{2, BuffType::Multiplicative}, {4, BuffType::Multiplicative}});
  EXPECT_EQ(Boosts().CurrentIncreaseFactor().Value(), 4);
  EXPECT_EQ(timeLeft.Values, (std::vector<std::int64_t>{0, 100, 150, 30, 0}));

  Away(30);
  // Lets the models run, so that the boosts that ended are reported and removed from the savegame.
  RunSeconds(1.1);
  EXPECT_FALSE(Boosts().IsActive().Value());
  EXPECT_EQ(expired.Values.size(), 3u);
  EXPECT_TRUE(mine_.BuffCollection.Buffs.empty());
}

TEST_F(IdleCashTest, InstantCashIsThePossibleRateOfTheMinesOfOneCurrency) {
  AddMine(2, 1, false);
  AddMine(6, 1, true);
  Open(1);
  const double shaft = CorridorThroughput(Get<MineData>(), 1, 1, {});
  const double goldFactor = Get<IPrestigeModelsWrapper>().GetPrestigeModel(2)->CurrentIncomeFactor();
  // Mine 2 counts although it has no managers, with its prestige factor. Mine 6 has another
  // currency and is left out. The full throughput is used, not the idle fifth.
  EXPECT_CASH(Get<IInstantCashModel>().CalcMoneyToGetByInstantCash(60), 60 * shaft * (1 + goldFactor));
}

}  // namespace

}  // namespace lw
