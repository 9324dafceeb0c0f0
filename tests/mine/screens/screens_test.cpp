/*
 * Plays scripts on the economy screens and checks that money is paid or charged exactly once,
 * whatever way the player leaves a panel. The idle cash tests share a fixture that creates a large
 * offer and remembers it, so that each ending can be stated as a multiple of that offer. The later
 * tests arrange a mine at the barrier, or with a bottleneck or a boost, and check what its panels
 * say.
 */
#include "currency/super_cash.h"
#include "framework/events/ui_events.h"
#include "mine/economy/boosts.h"
#include "mine/economy/idle_cash.h"
#include "mine/economy/mine_region.h"
#include "standins/ad_network.h"
#include "support/mine_test.h"

namespace lw {
namespace {

// One way to leave the idle cash panel. TimesPaid is a multiple of the offer, and SuperCashLeft
// defaults to the balance of a player who spends none.
struct IdleEnding {
  const char* Name;
  const char* Script;
  double TimesPaid;
  double SuperCashLeft = 250;
};

class IdleCashPanelTest : public ArrangedMineTest {
 protected:
  // A year's offer, beside which the seconds that the mine works during a test do not count.
  void SetUp() override {
    UseSavegame("boosted.json");
    Play("ready\nwait 3\naway 31536000\nwait 0.5\nsee IdleCashPanel");
    offer_ = Resolve<IdleCashModel>().IdleCashStored().Value();
  }

  // The cash is compared as a multiple of the offer. The offer must also be used up and its panel
  // closed, so that it cannot be collected again.
  void ExpectPaid(double times) {
    EXPECT_NEAR(Resolve<ICashModel>().ActiveCash().Value() / offer_, times, 1e-3);
    EXPECT_EQ(Resolve<IdleCashModel>().IdleCashStored().Value(), 0);
    Play("no IdleCashPanel");
  }

  double offer_ = 0;
};

class IdleCashEndingTest : public IdleCashPanelTest, public testing::WithParamInterface<IdleEnding> {};

TEST_P(IdleCashEndingTest, PaysOnce) {
  Play(std::string(GetParam().Script) + "\nwait 1");
  ExpectPaid(GetParam().TimesPaid);
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), GetParam().SuperCashLeft);
  EXPECT_EQ(OpenPanels(), 0);

  // Checks the payment again after a restart: the cash must have been saved together with the
  // emptied offer, or the restart would lose the money or pay it twice.
  Restart(0);
  Play("ready");
  ExpectPaid(GetParam().TimesPaid);
}

// In AwayAgain a second year is added to the open offer, and one tap collects both. A video closed
// early leaves the offer to be collected once. Tripling costs 200 super cash, which leaves 50 of
// 250.
const IdleEnding IdleEndings[] = {
    {"DoubleTap", "tap Collect\ntap 270 720", 1},
    {"CloseButton", "tap btn_close", 1},
    {"AnotherPanel", "tap 270 25\nwait 0.5\nback", 1},
    {"AwayAgain", "away 31536000\nwait 0.5\ntap Collect", 2},
    {"Video", "tap WatchVideo\nwait 7\nsee \"multiplied by 2\"\ntap IdleBonusPanel/panel/img_content_parent/Collect",
     2},
    {"SkippedVideo", "tap WatchVideo\nwait 1\ntap CloseVideo\nwait 1\ntap Collect", 1},
    {"SuperCash", "tap CollectTriple\nwait 0.5\ntap Confirm\nwait 1\nsee \"multiplied by 3\"\nback", 3, 50},
    {"SuperCashDeclined", "tap CollectTriple\nwait 0.5\nback\nwait 0.5\ntap Collect", 1},
};

// Takes the test names from the table, so each Name must be unique and hold only characters that
// GoogleTest allows.
INSTANTIATE_TEST_SUITE_P(Ending, IdleCashEndingTest, testing::ValuesIn(IdleEndings),
                         [](const auto& ending) { return ending.param.Name; });

TEST_F(IdleCashPanelTest, AReloadPaysOnce) {
  // The panel is still open and nobody has collected. The reload itself must pay the offer.
  Reload();
  ExpectPaid(1);
}

TEST_F(IdleCashPanelTest, TooLittleSuperCashLeavesTheOffer) {
  // Leaves 199, one less than tripling costs. The refusal must take nothing, and the offer can
  // still be collected at its plain value.
  Resolve<IPremiumCurrencyUpdater>().SubtractSuperCash(51);
  Play(
      "tap CollectTriple\nwait 0.5\ntap Confirm\nwait 1\nsee \"You need\"\nback\nwait 1\nno IdleBonusPanel\ntap "
      "Collect\n"
      "wait 1");
  ExpectPaid(1);
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), 199);
}

TEST_F(IdleCashPanelTest, TheFallbackAdPaysLikeAVideo) {
  Play("expect-error \"Rewarded ad failed to load\"");
  Resolve<StandInAdNetwork>().SetMode(StandInAdMode::NoVideo);
  Play("tap WatchVideo\nwait 1\ntap CloseVideo\nwait 8");  // uses up the video that was loaded
  Play("tap WatchVideo\nwait 14\ntap FallbackAd/panel/btn_close\nwait 1\nsee IdleBonusPanel");
  ExpectPaid(2);
}

using EconomyScreensTest = ArrangedMineTest;

TEST_F(EconomyScreensTest, TheBarrierOffersFourVideosAndItsPanelEndsWithTheWait) {
  // After the mystery calendar's week, whose panel would open by itself in a mine this far.
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 2, 2, 10);
  Arrange(10, [](MineSavegame& mine) { mine.MineRegion.CurrentOrder = 1; });
  Play("wait 0.5\ntap ScrollToBottom\nwait 1.5\ntap RemoveBarrier\nsee \"Not enough\"\nno SpeedUpBarrier");
  auto& region = Resolve<IMineRegionModel>();
  Resolve<ICashModel>().ActiveCash().Set(region.UnlockCost().Value());
  Play("tap RemoveBarrier");
  // Counts three videos as watched, so the one below is the fourth and last. The panel then says
  // something about more videos instead of offering one.
  Mine().MineRegion.CurrentVideosWatchedCount = 3;
  Mine().MineRegion.LastVideoWatchedTimestamp = Mine().MineRegion.UnlockingStarted;

  Play("tap SpeedUpBarrier\nwait 3\ntap WatchVideo\nwait 10\nsee \"More videos\"");
  // The wait lasts 1800 s and a video takes 600 s off. The script itself has used 3 + 10 s, which
  // leaves about 1187 s.
  EXPECT_NEAR(static_cast<double>(region.UnlockTimeLeft().Value()), 1800 - 600 - 13, 2);

  // The question must not charge for a wait that ends while it is open.
  Resolve<IPremiumCurrencyUpdater>().AddSuperCash(100);
  const double superCash = Resolve<IPremiumCurrencyProvider>().SuperCash().Value();
  // The 1800 s away exceed the 1187 s left, so the wait ends behind the open question. Confirm
  // must then charge nothing, and the barrier can be cleared as usual.
  Play("tap RemoveNow\nwait 0.5\naway 1800\nwait 1\nno BarrierPanel\ntap Confirm\nwait 0.5\ntap ClearBarrier");
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), superCash);
  EXPECT_EQ(region.ToTier(), 15);
}

TEST_F(EconomyScreensTest, TheOverviewBlamesAMissingManagerAndASlowElevator) {
  UseSavegame("automated.json");
  Play("ready");
  Mine().Elevator.Level = 10;
  // The level was changed in the savegame record, and the reload builds the mine anew from it.
  Reload();
  Play("wait 0.5\ntap OverviewButton\nwait 0.5\nsee ElevatorLine/Bottleneck\nsee \"The elevator cannot keep up\"");

  Mine().ManagerPool.Ground.Assignments.clear();
  Reload();
  Play("wait 0.5\ntap OverviewButton\nwait 0.5\nsee WarehouseLine/Bottleneck\nsee \"The warehouse has no manager\"");
}

TEST_F(EconomyScreensTest, TheBoostOverviewFollowsBoostsAsTheyComeAndGo) {
  UseSavegame("boosted.json");
  Play("ready");
  GlobalBus().Publish(OpenBoostOverviewButtonClickedEvent{});
  // The item boost runs out between the two looks, 0.5 s and 4.5 s later. Its line and the total
  // of 10x must go without the panel being opened again, while the video boost stays.
  Resolve<ICurrentProductionBoostProvider>().AddBoost(BoostFactory::CreateItemBuffSavegame(3, 5));
  Play("wait 0.5\nsee VideoLine\nsee ItemLine\nsee \"10x\"\nwait 4\nsee VideoLine\nno ItemLine\nno \"10x\"");
}

}  // namespace
}  // namespace lw
