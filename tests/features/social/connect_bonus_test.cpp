#include "features/social/connect_bonus.h"

#include <gtest/gtest.h>

#include "currency/super_cash.h"
#include "engine/core/disposable.h"
#include "savegame/model/tutorial_records.h"
#include "support/game_test.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

class ConnectBonusRecordTest : public testing::Test {
 protected:
  void TearDown() override { prefs_.FacebookUserId.Delete(); }

  IPlayerPrefs& prefs_ = PlayerPrefsManager::Instance();
  Notifiers notifiers_;
  CompositeDisposable disposer_;
};

// A record that never counted a prompt lies a whole calendar back, so no cooldown can hold the first one back; a count
// starts the days afresh, and a reset keeps the day.
TEST_F(ConnectBonusRecordTest, CountsPromptsAndTheDaysSinceTheLast) {
  prefs_.FacebookUserId.Delete();
  SocialConnectBonusPersistence persistence{notifiers_, prefs_, disposer_};
  EXPECT_GT(persistence.DaysSincePopupShown().Value(), 700000);
  EXPECT_FALSE(persistence.SuperCashBonusCollected().Value());

  persistence.IncreasePopupShownCounter();
  persistence.IncreasePopupShownCounter();
  EXPECT_EQ(persistence.NumberOfPopupsShown(), 2);
  EXPECT_EQ(persistence.DaysSincePopupShown().Value(), 0);
  EXPECT_TRUE(notifiers_.FacebookConnect.LastPopupDismissed.IsSet());

  persistence.ResetPopupShownCounter();
  EXPECT_EQ(notifiers_.FacebookConnect.PopupShownCounter, 0);
  EXPECT_EQ(persistence.DaysSincePopupShown().Value(), 0);
}

// Only a device that signed in before loses the bonus; what the record says is kept otherwise.
TEST_F(ConnectBonusRecordTest, AnEarlierSignInOnTheDeviceUsesTheBonusUp) {
  struct Case {
    std::optional<std::string> userId;
    bool stored;
    bool collected;
  };
  for (const Case& c :
       {Case{std::nullopt, false, false}, Case{"", false, false}, Case{"", true, true}, Case{"user-17", false, true}}) {
    if (c.userId) {
      prefs_.FacebookUserId.Set(*c.userId);
    } else {
      prefs_.FacebookUserId.Delete();
    }
    Notifiers notifiers;
    notifiers.FacebookConnect.SuperCashBonusCollected = c.stored;
    SocialConnectBonusPersistence persistence{notifiers, prefs_, disposer_};
    EXPECT_EQ(persistence.SuperCashBonusCollected().Value(), c.collected) << c.userId.value_or("(none)");
    EXPECT_EQ(notifiers.FacebookConnect.SuperCashBonusCollected, c.collected);
  }
}

TEST(ConnectBonusConfig, AnAmountOutsideTheBoundsIsPaidWithinThem) {
  for (const auto& [given, paid] :
       {std::pair{50, 50}, {-5, 0}, {1'000'000, SocialConnectBonusConfig::MaxSupercashBonus}}) {
    EXPECT_EQ(SocialConnectBonusConfig{.SupercashBonus = given}.BoundedBonus(), paid) << given;
  }
}

class ConnectBonusTest : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("at_barrier.json");
    Play("ready");
  }
  double Balance() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
};

// The bonus is paid by the first call only, and the mark that it was paid is saved with the super cash.
TEST_F(ConnectBonusTest, TheBonusIsPaidOnceAlsoAfterARestart) {
  const int amount = Resolve<SocialConnectBonusConfig>().BoundedBonus();
  ASSERT_GT(amount, 0);
  const double before = Balance();
  EXPECT_EQ(Resolve<SocialConnectBonus>().PayOnce(), amount);
  EXPECT_EQ(Resolve<SocialConnectBonus>().PayOnce(), 0);
  EXPECT_EQ(Balance(), before + amount);

  Restart();
  Play("ready");
  EXPECT_FALSE(Resolve<SocialConnectBonus>().Available());
  EXPECT_EQ(Resolve<SocialConnectBonus>().PayOnce(), 0);
  EXPECT_EQ(Balance(), before + amount);
}

}  // namespace
}  // namespace lw
