#include <cmath>

#include "engine/platform/desktop.h"
#include "engine/runtime/app_events.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/events/game_events.h"
#include "mine/economy/mine_region.h"
#include "player_services/ab_test_features.h"
#include "player_services/notification_service.h"
#include "player_services/settings/email_service.h"
#include "player_services/settings/settings_config.h"
#include "player_services/settings/settings_panel.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/model/savegame_provider.h"
#include "standins/notification_center.h"
#include "support/game_test.h"
#include "ui/audio/sound_service.h"
#include "ui/popups/gdpr_consent.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

class SettingsTest : public GameTest {
 protected:
  // The wait gives the panel half a second to open before a script line or a lookup in the stage
  // relies on it.
  void OpenSettings() { Play("ready\ntap SettingsButton\nwait 0.5"); }
};

TEST_F(SettingsTest, TheSwitchesActNowAndAfterARestart) {
  OpenSettings();
  EXPECT_EQ(AppEvents::Get().TargetFrameRate(), 60);
  Play("tap MusicToggle");
  EXPECT_TRUE(SoundService::MusicMuted());
  // Checked between the taps, which shows that the music switch leaves the sound effects alone.
  EXPECT_FALSE(SoundService::SfxMuted());
  Play("tap SoundToggle\ntap PushNotificationToggle\ntap BatterySaverToggle");

  // The first pass checks the running game, the second the same values after a restart, when they
  // can come only from what was stored.
  for (int run = 0; run < 2; ++run) {
    Play("ready");
    EXPECT_TRUE(SoundService::MusicMuted() && SoundService::SfxMuted());
    EXPECT_FALSE(Resolve<INotificationPermissionModel>().AreNotificationsEnabled().Value());
    EXPECT_EQ(AppEvents::Get().TargetFrameRate(), 30);
    if (run == 0) Restart();
  }
}

TEST_F(SettingsTest, ADummyTestColoursThePlayerInformationWhileItLasts) {
  OpenSettings();
  const Label& info = *Stage::Get().Find("PlayerInfoText")->Get<Label>();
  const Color usual = info.GetColor();
  EXPECT_NE(usual, (Color{1, 1, 1}));
  // The short form has one digit per channel: f is full red and the zeros leave green and blue
  // out, hence {1, 0, 0}.
  Resolve<DummyAbTestFeature>().ActivateFeature("#f00");
  EXPECT_EQ(info.GetColor(), (Color{1, 0, 0}));
  Resolve<DummyAbTestFeature>().DeactivateFeature();
  // The end must bring back the label's own colour, which was read before the feature started.
  EXPECT_EQ(info.GetColor(), usual);
}

TEST_F(SettingsTest, ThePlatformAreaShowsOnlyTheRunningPlatformsPartSignedOutInRed) {
  const std::string area = "Game/SharedRoot/Settings/panel/img_content_parent/PlatformArea/";
  const struct {
    PlatformKind Platform;
    const char* Shown;
    const char* Button;
    const char* SignedOut;
  } cases[] = {{PlatformKind::Android, "GooglePlayArea", "GooglePlayConnectButton", "Disconnected"},
               {PlatformKind::Ios, "GameCenterArea", "GameCenterConnectButton", "Disconnected"},
               {PlatformKind::Desktop, "EditorPlatformArea", "EditorPlatformConnectButton", "Connect"}};
  for (const auto& each : cases) {
    // The platform is an option of the engine's setup, so the game is restarted for it to take
    // effect.
    options_.EngineSetup.Platform = each.Platform;
    Restart();
    OpenSettings();
    for (const char* part : {"GooglePlayArea", "GameCenterArea", "EditorPlatformArea"}) {
      // Looks at the part's own active flag, whatever its parents are set to.
      EXPECT_EQ(Stage::Get().Find(area + part)->IsActiveSelf(), std::string(part) == each.Shown) << part;
    }
    const std::string button = area + each.Shown + "/" + each.Button;
    EXPECT_EQ(Stage::Get().Find(button + "/Label")->Get<Label>()->Text(), each.SignedOut) << each.Shown;
    EXPECT_EQ(Stage::Get().Find(button)->Get<Image>()->GetSprite().Name(), "ui/button_small_red") << each.Shown;
  }
}

TEST_F(SettingsTest, OnlyAddressesThatExistGetAButton) {
  Play("ready");
  const SettingsConfig config{.EmailAddress = "help@example.org", .EmailSubject = "Ore + more"};
  EmailService email(config);
  // The entries are added before the panel is opened. The config names no imprint and no terms,
  // and the script expects no button for either.
  AddContactEntries(Resolve<SettingsEntries>(), email, config, {.PolicyUrl = "https://example.org/privacy"});

  OpenSettings();
  Play("no Imprint\nno TermsAndConditions\ntap MailButton\ntap PrivacyPolicyButton\ntap PlayerInfoCopyButton");
  // The subject is percent-encoded: spaces become %20 and the plus sign %2B, so that a plus cannot
  // be taken for a space.
  EXPECT_EQ(OpenedAddresses(), (std::vector<std::string>{"mailto:help@example.org?subject=Ore%20%2B%20more",
                                                         "https://example.org/privacy"}));
  EXPECT_NE(Clipboard::Text().find(Resolve<Savegame>().Id), std::string::npos);
}

class NotificationsTest : public SettingsTest {
 protected:
  // Set in the constructor, before a test body starts the game with its first Play.
  NotificationsTest() { options_.EngineSetup.Platform = PlatformKind::Android; }

  StandInNotificationCenter& Device() { return Resolve<StandInNotificationCenter>(); }
  std::vector<double> HoursUntilScheduled() {
    std::vector<double> hours;
    for (const auto& [id, notification] : Device().Scheduled()) {
      // Rounded to whole hours, since the clock has moved on a little since the scheduling. The
      // values keep the center's own order and are not sorted by time.
      hours.push_back(std::round((notification.FireTime - Clock::UtcNow()).TotalHours()));
    }
    return hours;
  }
};

TEST_F(NotificationsTest, EachPauseReplacesTheTwoRemindersUnlessTheyAreSwitchedOff) {
  // Two pauses, yet two reminders and not four: one a day and one a week after the last pause.
  Play("ready\naway 7200\naway 1");
  EXPECT_EQ(HoursUntilScheduled(), (std::vector<double>{24, 168}));

  OpenSettings();
  Play("tap PushNotificationToggle");
  EXPECT_TRUE(Device().Scheduled().empty());
  // A pause while switched off schedules nothing, and switching on again does not make up for it;
  // the next pause does.
  Play("away 1\ntap PushNotificationToggle");
  EXPECT_TRUE(Device().Scheduled().empty());
  Play("away 1");
  EXPECT_EQ(Device().Scheduled().size(), 2);
}

TEST_F(NotificationsTest, AMineHasOneBarrierNotificationUntilItIsDelivered) {
  Play("ready");
  auto& service = Resolve<ILocalNotificationService>();
  // The mine's number is part of the key and, as checked below, also the stored notification id.
  const Preference<int> stored("local_notification_Barrier_3");
  service.ScheduleBarrierNotification(Clock::UtcNow().AddHours(5), 3);
  service.ScheduleBarrierNotification(Clock::UtcNow().AddHours(9), 4);
  // Moves mine 3 from five hours to two and leaves mine 4 at nine.
  service.UpdateBarrierNotification(Clock::UtcNow().AddHours(2), 3);
  EXPECT_EQ(HoursUntilScheduled(), (std::vector<double>{2, 9}));
  EXPECT_EQ(stored.Get(), 3);

  service.CancelBarrierNotification(4);
  // One second ahead, so the two-second wait sees it delivered. Delivery also deletes the stored
  // id, which is how a later cancel has nothing left to act on.
  service.UpdateBarrierNotification(Clock::UtcNow().AddSeconds(1), 3);
  Play("wait 2");
  EXPECT_TRUE(Device().Scheduled().empty());
  EXPECT_FALSE(stored.Exists());

  // Neither a late cancel nor another game scene clears the tray; a savegame's first scene does.
  service.CancelBarrierNotification(3);
  GlobalBus().Publish<ReloadGameSceneEvent>();
  Play("ready");
  EXPECT_TRUE(Device().Displayed().contains(3));
  Resolve<ISavegameUpdater>().SetSavegame(Resolve<SavegameFactory>().Create());
  Play("ready");
  EXPECT_TRUE(Device().Displayed().empty());
}

TEST_F(NotificationsTest, RemovingABarrierSchedulesOne) {
  UseSavegame("at_barrier.json");
  Play("ready\nwait 1");
  // ASSERT, because without a started unlocking the count below would say nothing.
  ASSERT_TRUE(Resolve<IMineRegionModel>().StartUnlocking());
  EXPECT_EQ(Device().Scheduled().size(), 1);
}

TEST_F(NotificationsTest, OtherPlatformsHaveNone) {
  // Overrides the fixture's Android before the game starts. Both ways to a notification are tried:
  // the reminders of a pause and a direct barrier call.
  options_.EngineSetup.Platform = PlatformKind::Desktop;
  Play("ready\naway 1");
  Resolve<ILocalNotificationService>().ScheduleBarrierNotification(Clock::UtcNow().AddHours(1), 1);
  EXPECT_TRUE(Device().Scheduled().empty());
}

}  // namespace
}  // namespace lw
