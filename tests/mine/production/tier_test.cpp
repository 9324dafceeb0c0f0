/*
 * Tests how a mine gets new shafts: the price in cash or super cash, the barrier that stops
 * building, the highest level, and what a reload does to a shaft being built. The first test
 * checks the price formula alone. The others open a mine through the fixture, set the cash or
 * super cash by hand and then build by a tap, a command or a purchase.
 */
#include <climits>

#include "mine/economy/mine_region.h"
#include "mine/production/tier/tier_model.h"
#include "mine/production/tier/tier_super_cash_model.h"
#include "shaft_fixture.h"

namespace lw {
namespace {

TEST(SuperCashForAShaft, GrowsWithTheTimeThatItsPriceTakesToEarn) {
  const struct {
    // At an income of 1000 a cost of 1e6 takes 1000 s to earn and gives 57, while 1e4 takes 10 s
    // and gives 10. Without income there is no such time, and the price is 10000. A factor a hair
    // below 1 must not change the price, and a huge cost stops at INT_MAX.
    double Cost, Factor, Income;
    int Price;
  } cases[] = {{1e6, 1, 0, 10000},   {1e6, 1, 1000, 57},         {1e4, 1, 1000, 10},
               {5e5, 0.5, 1000, 28}, {1e4, 1 - 2e-16, 1000, 10}, {1e300, 1, 1, INT_MAX}};
  for (const auto& [cost, factor, income, price] : cases)
    EXPECT_EQ(SuperCashCostsForTierUnlock(cost, factor, income), price);
}

class TierTest : public ShaftTest {
 protected:
  TierModel& Tiers() { return Resolve<TierModel>(); }
  int SuperCashPrice() { return Resolve<TierSuperCashModel>().RequiredSuperCashForUnlock().Value(); }
};

TEST_F(TierTest, BuildingTakesTheReducedPriceAndMovesTheSignDown) {
  OpenWith({10});
  Play("tap BuildShaft\nwait 0.5\nsee \"Not enough\"");
  Recorder built(GlobalBus().OnEvent<TierNewCorridorUnlockedEvent>());

  // Three quarters of the full price are too little without the bonus and enough with it: half is
  // taken, and a quarter remains.
  Cash().Set(Table().Cost(1, 2) * 0.75);
  AddBonus(BonusNodeType::UnlockCostCorridorBonus, 0, 0.5);
  // The sign is still away 0.9 s after the tap and back after 1.1 s.
  Play("wait 3\ntap BuildShaft\nwait 0.9\nno BuildShaft\nwait 0.2\nsee BuildShaft");
  EXPECT_EQ(Cash().Value(), Table().Cost(1, 2) * 0.25);
  EXPECT_EQ(Tiers().NextCorridorCostRx().Value(), Table().Cost(1, 3) * 0.5);
  ASSERT_EQ(built.Values.size(), 1u);
  EXPECT_EQ(built.Values[0].UnlockedTier, 2);
}

TEST_F(TierTest, NothingIsBuiltBehindABarrierUntilItIsCleared) {
  OpenWith(std::vector(Resolve<IMineRegionModel>().ToTier(), 1));
  // So much cash that only the barrier can be the reason for the refusal.
  Cash().Set(1e30);
  EXPECT_FALSE(Tiers().UnlockNextCorridorCommand().Execute());

  auto& region = Resolve<IMineRegionModel>();
  Resolve<IPremiumCurrencyUpdater>().AddSuperCash(1e6);
  ASSERT_TRUE(region.StartUnlocking() && region.UnlockInstantly());
  EXPECT_TRUE(Tiers().UnlockNextCorridorCommand().Execute());
}

TEST_F(TierTest, TheMineIsMaxedOutWhenTheLastShaftReachesTheHighestLevel) {
  // Set before the mine is opened, so that no barrier stands in the way of the last shaft.
  Mine().MineRegion.CurrentOrder = Resolve<IMineRegionData>().MaxOrder();
  OpenWith(std::vector(Tiers().MaxNumberOfCorridors() - 1, Table().MaxLevel()));
  const ReadOnlyProperty<bool> maxedOut = Resolve<ICorridorManagementService>().CorridorsMaxedOut();
  EXPECT_FALSE(maxedOut.Value());

  Cash().Set(MoneyCap::Max);
  EXPECT_TRUE(Tiers().UnlockNextCorridorCommand().Execute());
  EXPECT_FALSE(Tiers().UnlockNextCorridorCommand().Execute());
  // The command merely refuses when there is no room for another shaft, whereas the direct request
  // throws.
  EXPECT_THROW(Tiers().RequestUnlock(false), Error);
  EXPECT_FALSE(maxedOut.Value());

  // The shaft just built is still below the highest level, so the mine counts as maxed out only
  // after this upgrade.
  AbstractUpgradeableModel& last = Tiers().CorridorModels().back()->UpgradeableModel();
  last.UpgradeFactorRx().Set(UpgradeFactor::Max);
  last.UpgradeCommand().Execute();
  EXPECT_TRUE(maxedOut.Value());
}

TEST_F(TierTest, SuperCashBuildsWithoutCashAndNeverForMoreThanWasAgreed) {
  OpenWith({10, 1});
  const int price = SuperCashPrice();
  auto& purchase = Resolve<TierSuperCashModel>();
  Play("expect-error \"Not enough supercash to unlock shaft!\"");
  purchase.BuyWithSuperCash(price);
  EXPECT_EQ(Tiers().CurrentNumberOfCorridors(), 2);

  Cash().Set(5);
  Resolve<IPremiumCurrencyUpdater>().AddSuperCash(price);
  // The balance is the full price, but 3 less was agreed. Only the agreed amount is taken, so 3
  // remain, and the cash is not touched.
  purchase.BuyWithSuperCash(price - 3);
  EXPECT_EQ(Tiers().CurrentNumberOfCorridors(), 3);
  EXPECT_EQ(SuperCash(), 3);
  EXPECT_EQ(Cash().Value(), 5);
}

TEST_F(TierTest, AReloadEndsTheUnlockAnimationAndEmptiesTheRegistry) {
  Recorder done(GlobalBus().OnEvent<TierUnlockAnimationDoneEvent>());
  auto& shafts = Resolve<ICorridorProvider>();
  Play("tap BuildShaft");
  // Sent while the unlock animation runs. The registry is already empty when Publish returns.
  GlobalBus().Publish<ReloadGameSceneEvent>();
  EXPECT_FALSE(shafts.CorridorModelExists(1));

  Play("ready\nwait 2");
  EXPECT_TRUE(done.Values.empty());
  EXPECT_EQ(shafts.CorridorCount(), 1);
  // Asking for tier 0 gives null, while asking for a tier that is not built throws.
  EXPECT_EQ(shafts.GetCorridor(0), nullptr);
  EXPECT_THROW(shafts.GetCorridor(2), KeyNotFoundError);
}

}  // namespace
}  // namespace lw
