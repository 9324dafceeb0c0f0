#include "features/social/connect_bonus.h"

#include <gtest/gtest.h>

#include "backend/connections/backend_config.h"
#include "currency/super_cash.h"
#include "engine/core/disposable.h"
#include "features/social/social_network_login.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/model/service_records.h"
#include "savegame/model/tutorial_records.h"
#include "standins/backend/standin_backend.h"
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

// The connect button's whole way under each of the server's failures: the sign-in, the link (a pending server call)
// and the bonus that the link pays. Afterwards, and after each of two restarts on a working server, the bonus is paid
// exactly once where the server linked and never where it did not, and the player counts as connected only then.
struct ConnectCase {
  StandInBackendMode Mode;
  // Whether the link settles during the run, or only at the next start.
  bool SettledAtOnce;
  bool LinkedInTheEnd;
};

class ConnectBonusTest : public GameTest, public testing::WithParamInterface<ConnectCase> {
 protected:
  void SetUp() override {
    UseSavegame("at_barrier.json");
    Play("ready");
    Wait(3);
  }
  double Balance() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  SocialNetworkLoginService& SocialNetwork() { return Resolve<SocialNetworkLoginService>(); }
  std::size_t Pending() { return Resolve<PendingServerCallsSavegame>().Calls.size(); }
  bool Collected() { return Resolve<Notifiers>().FacebookConnect.SuperCashBonusCollected; }
  std::string KeptId() { return PlayerPrefsManager::Instance().FacebookUserId.Get(); }

  // The super cash that the connect paid, or nullopt where it failed.
  std::optional<int> Connect() {
    CompositeDisposable owner;
    std::optional<int> paid;
    SocialNetwork().Connect().Then(
        owner, [&paid](int amount) { paid = amount; }, [](const Failure&) {});
    Wait(BackendConfig::BackendTimeout + 3);
    owner.Dispose();
    return paid;
  }
};

TEST_P(ConnectBonusTest, PaysTheBonusOnceWhereTheServerLinkedAndNeverElsewhere) {
  const auto [mode, settledAtOnce, linkedInTheEnd] = GetParam();
  const int amount = Resolve<SocialConnectBonusConfig>().BoundedBonus();
  ASSERT_GT(amount, 0);
  const double before = Balance();
  Resolve<StandInBackend>().SetMode(mode);
  const std::optional<int> paid = Connect();

  EXPECT_EQ(paid, settledAtOnce && linkedInTheEnd ? std::optional<int>(amount) : std::nullopt);
  EXPECT_EQ(SocialNetwork().IsConnected(), paid.has_value());
  EXPECT_EQ(Collected(), paid.has_value());
  EXPECT_EQ(KeptId().empty(), !paid) << "the device keeps the id only after the save that pays";
  EXPECT_EQ(Pending(), settledAtOnce ? 0U : 1U);
  EXPECT_EQ(Balance(), before + (paid ? amount : 0));

  Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);
  for (int start = 1; start <= 2; ++start) {
    Restart();
    Play("ready");
    Wait(4);
    SCOPED_TRACE(start);
    EXPECT_EQ(Pending(), 0U);
    EXPECT_EQ(Balance(), before + (linkedInTheEnd ? amount : 0));
    EXPECT_EQ(Collected(), linkedInTheEnd);
    EXPECT_EQ(SocialNetwork().IsConnected(), linkedInTheEnd);
    EXPECT_EQ(KeptId().empty(), !linkedInTheEnd);
  }
  if (linkedInTheEnd) {
    EXPECT_EQ(Connect(), 0) << "a second connect links again and pays nothing";
    EXPECT_EQ(Balance(), before + amount);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ConnectBonusTest,
                         testing::Values(ConnectCase{StandInBackendMode::Working, true, true},
                                         ConnectCase{StandInBackendMode::Down, true, false},
                                         ConnectCase{StandInBackendMode::Silent, false, true},
                                         ConnectCase{StandInBackendMode::LosesAnswers, false, true},
                                         ConnectCase{StandInBackendMode::Rubbish, false, true}),
                         [](const auto& info) { return EnumName(info.param.Mode); });

// A savegame of a version that kept the id at the sign-in has no mark of the link: the held sign-in is linked again
// through the server at the next start, and pays nothing a second time.
TEST_F(ConnectBonusTest, ASignInOfAnEarlierVersionIsLinkedAgainWithoutPayingTwice) {
  const int amount = Resolve<SocialConnectBonusConfig>().BoundedBonus();
  const double before = Balance();
  ASSERT_EQ(Connect(), amount);
  Resolve<Notifiers>().FacebookConnect.LinkedUserId.clear();
  ASSERT_TRUE(Resolve<ISavegameSaving>().SaveNow());
  Restart();
  Play("ready");
  EXPECT_FALSE(SocialNetwork().IsConnected());
  Wait(4);
  EXPECT_TRUE(SocialNetwork().IsConnected());
  EXPECT_EQ(Resolve<Notifiers>().FacebookConnect.LinkedUserId, KeptId());
  EXPECT_EQ(Pending(), 0U);
  EXPECT_EQ(Balance(), before + amount);
}

}  // namespace
}  // namespace lw
