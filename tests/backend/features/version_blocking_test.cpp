/*
 * Drives the version-blocking services with a fake server state and checks when a blocked build
 * asks for its panel, which pattern is stored and how a pattern decides. An answer set on the
 * server goes through the sanitizer and the blocking state to the service, which asks the queue
 * for a turn. The queue here grants it at once, so panels are counted within the same call. The
 * platform test switches the process-wide platform kind and compares the store address that
 * results.
 */
#include "backend/features/version_blocking.h"

#include "support/fake_server_state.h"
#include "support/log_lines.h"
#include "support/server_state_fixture.h"
#include "ui/panels/panel_queue_service.h"
#include "utility/collections/version_comparer.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// Gives each asker its turn at once, and says how often it was asked.
struct OpenQueue final : Implements<IPanelQueueService> {
  Observable<Unit> OnPanelOpenOpportunity(PanelQueuePriority priority, float delay) override {
    Asked.emplace_back(priority, delay);
    return Observable<Unit>::Return({});
  }
  std::vector<std::pair<PanelQueuePriority, float>> Asked;
};

class VersionBlockingTest : public testing::Test {
 protected:
  // The preferences are one shared instance, so a pattern left by an earlier test is deleted
  // before the service can see it.
  VersionBlockingTest() {
    prefs_.BlockedClientVersions.Delete();
    state_.Initialize();
    service_.Initialize();
    service_.OnShowPanel().Subscribe(owner_, [this] { ++panels_; });
  }

  void Answer(std::optional<std::string> pattern) {
    // The forced notification makes an equal second answer arrive as well. The pattern is set
    // before Initialized, so a listener to that flag already finds it.
    server_.Versions.SetValueAndForceNotify(ClientVersionBlockingDto{std::move(pattern)});
    server_.Initialized.Set(true);
  }

  CompositeDisposable owner_;
  LogLines log_;
  FakeServerState server_;
  VersionComparer versions_;
  OpenQueue queue_;
  FixedBuild build_;
  IPlayerPrefs& prefs_ = PlayerPrefsManager::Instance();
  ClientVersionBlockingSanitizer sanitizer_{versions_, log_};
  PlayerBlockingServerState state_{server_, sanitizer_, owner_};
  PlayerBlockingService service_{state_, queue_, versions_, prefs_, build_, owner_};
  int panels_ = 0;
};

TEST_F(VersionBlockingTest, ABlockedVersionAsksForThePanelOnceARun) {
  EXPECT_EQ(service_.WillBlockVersion("2.9.5"), std::nullopt);
  Answer("3.10-3.12");
  Answer("3.10-3.12");
  // The wider range blocks too and replaces the stored pattern, but it brings no second request in
  // this run.
  Answer("-4");
  EXPECT_EQ(panels_, 1);
  ASSERT_EQ(queue_.Asked.size(), 1u);
  EXPECT_EQ(queue_.Asked[0].first, PanelQueuePriority::PlayerBlocking);
  EXPECT_EQ(queue_.Asked[0].second, 1);
  EXPECT_EQ(prefs_.BlockedClientVersions.Get(), "-4");
}

TEST_F(VersionBlockingTest, PatternsDecideByTheBuildsVersion) {
  struct Case {
    const char* Pattern;
    const char* Version;
    bool Blocks;
  };
  // An upper bound covers its later patches: 3.12.9 still belongs to 3.10-3.12, while 3.13 does
  // not. A missing bound leaves that side open, and a comma lists separate versions, so 3.6 falls
  // between 3.5 and 3.7.
  for (const Case& c : {Case{"3.10-3.12", "3.11.4", true}, Case{"3.10-3.12", "3.12.9", true},
                        Case{"3.10-3.12", "3.13", false}, Case{"-2.9", "2.9.5", true}, Case{"-2.9", "3.0", false},
                        Case{"4.0-", "7", true}, Case{"3.5,3.7", "3.6", false}, Case{"", "3.6", false}}) {
    EXPECT_EQ(service_.AffectsVersion(c.Version, std::string(c.Pattern)), c.Blocks) << c.Pattern << " " << c.Version;
  }
}

TEST_F(VersionBlockingTest, AnInvalidPatternIsNoneWithALineAndIsNotKept) {
  Answer("3.10--3.12");
  EXPECT_EQ(panels_, 0);
  EXPECT_FALSE(prefs_.BlockedClientVersions.Exists());
  // Version 3.11 would be blocked if the double dash were read as a plain range.
  EXPECT_EQ(service_.WillBlockVersion("3.11"), std::nullopt);
  EXPECT_EQ(log_.Lines,
            std::vector<std::string>{"The blocked versions \"3.10--3.12\" are no pattern, and count as none"});

  Answer("");
  EXPECT_TRUE(prefs_.BlockedClientVersions.Exists());
  EXPECT_EQ(panels_, 0);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

TEST(PlatformStore, IsTheStorePageOfTheDeviceOrNone) {
  const AppStoreConfig store{.IosStoreUrl = "https://apps.example/lodeworks", .DesktopDownloadUrl = ""};
  // The kind is global, so it is put back at the end. The checks are EXPECT, which do not leave
  // the test when they fail, so that last line is still reached.
  const PlatformKind before = Platform::Get().Kind;
  Platform::Get().Kind = PlatformKind::Android;
  EXPECT_EQ(PlatformStoreAddress(store, "org.lodeworks.game"), "market://details?id=org.lodeworks.game");
  Platform::Get().Kind = PlatformKind::Ios;
  EXPECT_EQ(PlatformStoreAddress(store, "org.lodeworks.game"), store.IosStoreUrl);
  Platform::Get().Kind = PlatformKind::Desktop;
  EXPECT_EQ(PlatformStoreAddress(store, "org.lodeworks.game"), "");  // and the update button stays hidden
  Platform::Get().Kind = before;
}

}  // namespace
}  // namespace lw
