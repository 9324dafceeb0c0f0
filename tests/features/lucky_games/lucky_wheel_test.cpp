#include <gtest/gtest.h>

#include <vector>

#include "app/application.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "engine/files/files.h"
#include "engine/runtime/engine.h"
#include "features/lucky_games/lucky_games_interfaces.h"
#include "features/lucky_games/wheel/lucky_wheel_spin_bonus.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

// The stand-in opens wheel 1 at the first login; the second mine is past the unlock tier, with 5,000 super cash.
class LuckyWheelGame : public GameTest {
 protected:
  LuckyWheelGame() {
    UseSavegame("lucky_wheel_rich.json");
    files::Replace(dataFolder_.File("standin_backend.json"), OpenWheels);
  }
  static constexpr auto OpenWheels = R"({"Schedule": {"LuckyGames": {"FirstWindowDays": 14}}})";

  LuckyWheelModel& Wheel() {
    Play("ready\nwait 2");
    LuckyWheelModel* wheel = Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value();
    if (!wheel) throw std::runtime_error("no current wheel");
    return *wheel;
  }
  LuckyWheelSpinBonusModel& Bonus() { return *Resolve<LuckyWheelModelProvider>().CurrentSpinBonus().Value(); }
  ILuckyWheelPersistence& Record() { return *Resolve<ILuckyWheelsPersistence>().LuckyWheels().At(1); }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  static std::vector<int> Slots(const std::vector<const LuckyWheelRewardModel*>& rewards) {
    std::vector<int> slots;
    for (const LuckyWheelRewardModel* reward : rewards) slots.push_back(reward->SlotId());
    return slots;
  }
};

TEST_F(LuckyWheelGame, TheFirstSingleSpinIsRiggedAndDiscountedAndTheDiscountReturnsADayLater) {
  LuckyWheelModel& wheel = Wheel();
  EXPECT_TRUE(wheel.IsFeatureUnlocked().Value());
  ASSERT_TRUE(wheel.IsDiscountAvailable().Value());
  EXPECT_EQ(wheel.ConfirmLuckyWheelSpin(LuckyWheelSpinType::Single).Price, 30);

  EXPECT_EQ(Slots(wheel.GiveSpinRewards(LuckyWheelSpinType::Single, AnalyticsContextTypes::Buy, 30)), std::vector{9});
  EXPECT_EQ(SuperCash(), 5000 - 30);
  EXPECT_EQ(wheel.SpinCount(), 1);
  EXPECT_FALSE(wheel.IsDiscountAvailable().Value());
  // The confirmed reduced price no longer holds: nothing is spun.
  EXPECT_TRUE(wheel.GiveSpinRewards(LuckyWheelSpinType::Single, AnalyticsContextTypes::Buy, 30).empty());
  EXPECT_EQ(SuperCash(), 5000 - 30);
  EXPECT_EQ(wheel.SpinCount(), 1);
  EXPECT_EQ(wheel.GiveSpinRewards(LuckyWheelSpinType::Single, AnalyticsContextTypes::BuyAgain, 60).size(), 1u);
  EXPECT_EQ(SuperCash(), 5000 - 90);

  Play("away 86000");
  EXPECT_FALSE(Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value()->IsDiscountAvailable().Value());
  Play("away 500");
  EXPECT_TRUE(Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value()->IsDiscountAvailable().Value());
}

TEST_F(LuckyWheelGame, ATenSpinDrawsTenAndPaysTheMilestonesItPassesOnceInTableOrder) {
  LuckyWheelModel& wheel = Wheel();
  Recorder<const LuckyWheelBonusRewardModel*> paid(Bonus().Paid());
  const auto drawn = wheel.GiveSpinRewards(LuckyWheelSpinType::Ten, AnalyticsContextTypes::Buy, 540);
  EXPECT_EQ(drawn.size(), 10u);
  double won = 0;  // super cash among the rewards
  for (const LuckyWheelRewardModel* reward : drawn) {
    if (const auto* cash = dynamic_cast<const ISuperCashConsumable*>(&reward->Reward()))
      won += cash->SuperCashAmount() * reward->Amount();
  }
  EXPECT_EQ(SuperCash(), 5000 - 540 + won);
  ASSERT_EQ(paid.Values.size(), 2u);
  EXPECT_EQ(paid.Values[0]->TotalSpinsRequired(), 5);
  EXPECT_EQ(paid.Values[1]->TotalSpinsRequired(), 10);
  EXPECT_EQ(Bonus().AllBonusRewards()[1]->State().Value(), LuckyWheelBonusRewardState::Collected);
  EXPECT_EQ(Bonus().AllBonusRewards()[2]->State().Value(), LuckyWheelBonusRewardState::Unreached);
  // The next milestone is 25, and the bar stands at 0 between 10 and 25.
  EXPECT_EQ(Bonus().GetNextBonusReward(10)->TotalSpinsRequired(), 25);
  EXPECT_FLOAT_EQ(Bonus().GetPercentageToReward(16, Bonus().GetNextBonusReward(16)), 0.4F);
  EXPECT_FLOAT_EQ(Bonus().GetPercentageToReward(60, nullptr), 1);

  Restart();
  Wheel();
  EXPECT_EQ(Record().SpinCount().Value(), 10);
  EXPECT_EQ(Record().CollectedSpinBonuses().Items(), (std::vector{5, 10}));
  Recorder<const LuckyWheelBonusRewardModel*> again(Bonus().Paid());
  EXPECT_TRUE(again.Values.empty());
}

TEST_F(LuckyWheelGame, AShortBalanceOrAClosedWindowSpinsNothing) {
  LuckyWheelModel& wheel = Wheel();
  Recorder<OpenNotEnoughSuperCashPanelEvent> flows(Resolve<IEventBus>().OnEvent<OpenNotEnoughSuperCashPanelEvent>());
  Resolve<IPremiumCurrencyUpdater>().SubtractSuperCash(5000 - 500);
  EXPECT_FALSE(wheel.TenSpinAvailable().Value());
  EXPECT_TRUE(wheel.GiveSpinRewards(LuckyWheelSpinType::Ten, AnalyticsContextTypes::Buy, 540).empty());
  ASSERT_EQ(flows.Values.size(), 1u);
  EXPECT_EQ(flows.Values[0].RequiredSuperCash, 540);
  EXPECT_EQ(SuperCash(), 500);
  EXPECT_EQ(wheel.SpinCount(), 0);

  // The window ends while the confirmation is open.
  const double price = wheel.ConfirmLuckyWheelSpin(LuckyWheelSpinType::Single).Price;
  Resolve<ILuckyWheelsPersistence>().UpdatePersistence(1, Clock::UtcNow() - TimeSpan::FromDays(2),
                                                       Clock::UtcNow() - TimeSpan::FromSeconds(1));
  EXPECT_TRUE(wheel.GiveSpinRewards(LuckyWheelSpinType::Single, AnalyticsContextTypes::Buy, price).empty());
  EXPECT_EQ(SuperCash(), 500);
  EXPECT_EQ(Record().SpinCount().Value(), 0);
  Play("wait 1");
  EXPECT_EQ(Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value(), nullptr);
}

TEST_F(LuckyWheelGame, AStoredWheelThatTheContentLacksIsDroppedAtTheNextLoad) {
  Wheel();
  Resolve<ILuckyWheelsPersistence>().UpdatePersistence(77, Clock::UtcNow() - TimeSpan::FromHours(1),
                                                       Clock::UtcNow() + TimeSpan::FromDays(3));
  Play("wait 1");
  EXPECT_EQ(Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value()->Id(), 1);
  Play("wait 1");
  Restart();
  Play("ready\nwait 1");
  EXPECT_FALSE(Resolve<ILuckyWheelsPersistence>().LuckyWheels().Contains(77));
  EXPECT_EQ(Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value()->Id(), 1);
}

// East of UTC the day turns before UTC's does: the interstitial is due again after local midnight.
TEST_F(LuckyWheelGame, TheDailyInterstitialFollowsTheLocalDate) {
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 5, 14);
  LuckyWheelModel& wheel = Wheel();
  App().GetEngine().GetVirtualClock()->SetUtcOffset(TimeSpan::FromHours(9));
  Play("wait 2");
  wheel.MarkInterstitialShown();
  EXPECT_FALSE(wheel.ShouldShowInterstitial().Value());
  App().GetEngine().GetVirtualClock()->Advance(TimeSpan::FromHours(2));  // 01:00 local, still the same day in UTC
  Play("wait 2");
  EXPECT_TRUE(Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value()->ShouldShowInterstitial().Value());
}

// At 23:00 local time, nine hours east of UTC: the interstitial comes once, not again after a change of mine, and again
// an hour after local midnight though UTC's day has not turned.
TEST_F(LuckyWheelGame, EastOfUtcTheInterstitialComesOncePerLocalDayAcrossMineSwitches) {
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 5, 14);
  Play("ready");
  App().GetEngine().GetVirtualClock()->SetUtcOffset(TimeSpan::FromHours(9));
  Play("await PlayButton 10\nback\nwait 1");
  EXPECT_FALSE(Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value()->ShouldShowInterstitial().Value());
  Reload();
  Play("ready\nwait 6\nno PlayButton");
  App().GetEngine().GetVirtualClock()->Advance(TimeSpan::FromHours(2));
  Play("await PlayButton 10\nback\nwait 1");
  // Shown at 01:00 local, still the 5th in UTC: the next mine switch brings it no more.
  Reload();
  Play("ready\nwait 6\nno PlayButton");
}

// In its last day the interstitial says so, and a window that ends under it closes it; the next popup in line follows.
TEST_F(LuckyWheelGame, TheLastDaysInterstitialSaysSoAndClosesWithTheWindow) {
  files::Replace(dataFolder_.File("standin_backend.json"),
                 R"({"Schedule": {"ServerState": {"LuckyWheels": [{"Id": 1, "Start": "-3d", "End": "+20h"}]}}})");
  Play("ready\nawait PlayButton 10\nsee \"Last day!\"");
  Resolve<ILuckyWheelsPersistence>().UpdatePersistence(1, Clock::UtcNow() - TimeSpan::FromDays(3),
                                                       Clock::UtcNow() + TimeSpan::FromSeconds(2));
  // The draw's announcement then takes its turn.
  Play("wait 3\nno \"Last day!\"\nsee \"Deep Vein Draw\"");
  EXPECT_EQ(Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value(), nullptr);
}

// A balance at zero spins nothing and stays at zero.
TEST_F(LuckyWheelGame, ABalanceAtZeroSpinsNothingAndStaysAtZero) {
  files::Replace(dataFolder_.File("standin_backend.json"),
                 R"({"Schedule": {"ServerState": {"LuckyWheels": [{"Id": 1, "Start": "-1d", "End": "+2d"}]}}})");
  Play("ready\nwait 2");
  LuckyWheelModel* wheel = Resolve<LuckyWheelModelProvider>().CurrentLuckyWheel().Value();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->Id(), 1);
  Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(0);
  const double price = wheel->ConfirmLuckyWheelSpin(LuckyWheelSpinType::Single).Price;
  EXPECT_TRUE(wheel->GiveSpinRewards(LuckyWheelSpinType::Single, AnalyticsContextTypes::Buy, price).empty());
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), 0);
  EXPECT_EQ(wheel->SpinCount(), 0);
}

}  // namespace
}  // namespace lw
