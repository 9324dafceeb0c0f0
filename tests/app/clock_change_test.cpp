/*
 * Moves the clock back a day, ahead ten years or to another time zone, while the game is played,
 * minimised or closed, and checks income, boost and manager effect afterwards. SetUp starts a
 * boost and the managers, MoveClock makes the jump in the way of the current parameter, and the
 * Expect helpers then look at the open mine and a closed one. Amounts of cash are turned into
 * seconds of income, so one tolerance fits mines that earn at different rates.
 */
#include "app/application.h"
#include "mine/economy/boosts.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "support/game_test.h"

namespace lw {
namespace {

constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;
// Ten years of 365 days and two leap days.
constexpr double TenYears = 3652 * Day;

LW_ENUM(Moment, WhilePlaying = 0, WhileMinimised = 1, WhileClosed = 2);

// Several automated mines. In the open one a boost and the managers' effects are running.
class ClockChange : public GameTest, public testing::WithParamInterface<Moment> {
 protected:
  void SetUp() override {
    UseSavegame("map_first_continent.json");
    Play("ready\nwait 1\ntap ActivateAllManagers");
    // The savegame is too rich for a few seconds of income to show.
    Resolve<ICashModel>().ActiveCash().Set(1000);
    Boosts().AddBoost(BoostFactory::CreateAdBuffSavegame(600, 2));
    Play("wait 2");
    ASSERT_EQ(EffectState(), EffectStateType::Active);
  }

  void MoveClock(double seconds) {
    switch (GetParam()) {
      case Moment::WhilePlaying: VirtualTime().Advance(TimeSpan::FromSeconds(seconds)); break;
      case Moment::WhileMinimised: Play("away " + std::to_string(seconds)); break;
      case Moment::WhileClosed: Restart(seconds); break;
    }
    // The wait gives the game two seconds to act on the new time; the tests count them as income
    // or leave room for them.
    Play("ready\nwait 2");
  }

  // An hour away pays an hour, in the open mine and in a closed one, and ends all that was running.
  void ExpectAnOrdinaryHour() {
    const double stored = ClosedMine().DollarStored;
    const auto boosted = static_cast<double>(Boosts().LeastTimeLeft().Value());
    // A clock that went back must not have lengthened the boost beyond the 600 seconds it was
    // given.
    ASSERT_LE(boosted, 600);
    Play("away 3600\nwait 1");
    // The boost doubles income while it lasts, so its remaining seconds count twice: with 400
    // left, the hour pays 3600 + 400 = 4000 seconds. The offer is taken as a whole, so an earlier
    // one must be gone by now.
    EXPECT_NEAR(SecondsOfIncome(OpenMine(), OpenMine().IdleSavegame.IdleDollarStored), Hour + boosted, 15);
    EXPECT_NEAR(SecondsOfIncome(ClosedMine(), ClosedMine().DollarStored - stored), Hour, 15);
    ExpectAllOver();
  }

  // After the clock went back, the way forth again to where it had been is time already paid, in every mine.
  void ExpectTheWayBackPaysNothing(double seconds) {
    const double stored = ClosedMine().DollarStored;
    const double offered = OpenMine().IdleSavegame.IdleDollarStored;
    MoveClock(seconds);
    Play("no IdleCashPanel");
    // Five seconds leave room for the two that MoveClock waits, but not for a day or ten years
    // paid again.
    EXPECT_LT(SecondsOfIncome(ClosedMine(), ClosedMine().DollarStored - stored), 5);
    EXPECT_LT(SecondsOfIncome(OpenMine(), OpenMine().IdleSavegame.IdleDollarStored - offered), 5);
  }

  void ExpectAllOver() {
    EXPECT_EQ(Boosts().CurrentIncreaseFactor().Value(), 1);
    EXPECT_EQ(EffectState(), EffectStateType::Ready);
  }

  // Divides by the mine's rate without boosts, so a boosted second counts as more than one.
  static double SecondsOfIncome(const MineSavegame& mine, double cash) {
    return cash / mine.IdleSavegame.IdleDollarWithouBuffsPerSec;
  }

  VirtualClock& VirtualTime() { return *App().GetEngine().GetVirtualClock(); }
  MineSavegame& OpenMine() { return Resolve<MineSavegame>(); }
  MineSavegame& ClosedMine() { return *Resolve<Savegame>().Mines.at(1); }
  double Cash() { return Resolve<ICashModel>().ActiveCash().Value(); }
  EffectStateType EffectState() { return OpenMine().ManagerPool.Elevator.Managers.at(0)->EffectState; }
  ProductionIncreaseBoostManager& Boosts() {
    return Resolve<IProductionIncreaseBoostManagerPool>().GetBoostManager(OpenMine().MineNumber);
  }
};

TEST_P(ClockChange, ADayBackTakesNothingAndStallsNothing) {
  const double cash = Cash();
  const double stored = ClosedMine().DollarStored;
  MoveClock(-Day);
  Play("no IdleCashPanel\nwait 30");
  EXPECT_GT(Cash(), cash);
  // 32 is the 2 seconds waited in MoveClock and the 30 waited here; the day back is neither
  // subtracted nor blocks the income.
  EXPECT_NEAR(SecondsOfIncome(ClosedMine(), ClosedMine().DollarStored - stored), 32, 3);
  ExpectTheWayBackPaysNothing(Day);
  ExpectAnOrdinaryHour();
}

TEST_P(ClockChange, TenYearsAheadArePaidAndCanBeTakenBack) {
  const double stored = ClosedMine().DollarStored;
  MoveClock(TenYears);
  EXPECT_NEAR(SecondsOfIncome(ClosedMine(), ClosedMine().DollarStored - stored), TenYears, 15);
  ExpectAllOver();
  // The open mine is paid for an absence only.
  if (GetParam() != Moment::WhilePlaying) {
    // The 600 added are the boost's seconds, counted a second time because its factor is 2.
    EXPECT_NEAR(SecondsOfIncome(OpenMine(), OpenMine().IdleSavegame.IdleDollarStored), TenYears + 600, 15);
    // Empties the offer, since ExpectAnOrdinaryHour below reads all that is stored as the pay of
    // its one hour.
    Play("tap Collect\nwait 1");
  }

  const double cash = Cash();
  MoveClock(-TenYears);
  EXPECT_GE(Cash(), cash);
  ExpectAllOver();
  ExpectTheWayBackPaysNothing(TenYears);
  ExpectAnOrdinaryHour();
}

TEST_P(ClockChange, AnotherTimeZoneIsNoTimeAway) {
  // The furthest offsets in use on either side of UTC. Only local time shifts, so the boost and
  // the effect must still be running.
  for (const double hours : {14, -12}) {
    const double stored = ClosedMine().DollarStored;
    // Restarting before the offset is set, and waiting for ready only after it, lets the change
    // fall into the start of the game.
    if (GetParam() == Moment::WhileClosed) Restart(0);
    VirtualTime().SetUtcOffset(TimeSpan::FromHours(hours));
    Play(GetParam() == Moment::WhileMinimised ? "away 0\nwait 2" : "ready\nwait 2");
    ASSERT_NEAR((Clock::LocalNow() - Clock::UtcNow()).TotalHours(), hours, 1e-6);
    Play("no IdleCashPanel");
    EXPECT_LT(SecondsOfIncome(ClosedMine(), ClosedMine().DollarStored - stored), 5);
    EXPECT_EQ(Boosts().CurrentIncreaseFactor().Value(), 2);
    EXPECT_EQ(EffectState(), EffectStateType::Active);
  }
}

INSTANTIATE_TEST_SUITE_P(, ClockChange,
                         testing::Values(Moment::WhilePlaying, Moment::WhileMinimised, Moment::WhileClosed),
                         [](const auto& moment) { return EnumName(moment.param); });

}  // namespace
}  // namespace lw
