#include "features/platform/like_us.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/desktop.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "features/platform/platform_events.h"
#include "features/platform/ui/like_us_panels.h"
#include "framework/contexts/view_context.h"
#include "framework/events/event_bus.h"
#include "mine/production/tier/tier_events.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

constexpr const char* FacebookPage = "https://pages.lodeworks.example/crew";
constexpr const char* InstagramPage = "https://photos.lodeworks.example/crew";

// The game with both of its pages' addresses, which the build itself leaves out.
class LikeUsTest : public GameTest {
 protected:
  void Start() {
    Play("ready");
    LikeUsConfig& config = Resolve<LikeUsConfig>();
    config.FacebookPageUrl = FacebookPage;
    config.InstagramPageUrl = InstagramPage;
    Reload();
    Play("wait 1");
  }
  std::string Caption(const std::string& path) { return Stage::Get().Find(path + "/Caption")->Get<Label>()->Text(); }
  long Opened(const std::string& address) { return std::ranges::count(OpenedAddresses(), address); }
};

// The first tap on a page likes it and opens it, and the settings make way; later taps only open it.
TEST_F(LikeUsTest, TheSettingsPageButtonsLikeOnceAndOpenThePageEachTime) {
  Start();
  Recorder<LikedUsEvent> likes(GlobalBus().OnEvent<LikedUsEvent>());
  const long before = Opened(FacebookPage);
  Play("tap SettingsButton\nwait 0.5");
  EXPECT_EQ(Caption("FacebookPageButton"), "Like");
  EXPECT_EQ(Caption("InstagramPageButton"), "Follow");
  Play("tap FacebookPageButton\nwait 1\nno MusicToggle");
  EXPECT_EQ(Opened(FacebookPage), before + 1);
  Play("state /Data/Notifiers/LikeUs/HasLikedUs == true");
  Play("state /Data/Notifiers/InstagramLikeUsNotifier/HasLikedUs == false");

  Play("tap SettingsButton\nwait 0.5");
  EXPECT_EQ(Caption("FacebookPageButton"), "Visit our page");
  Play("tap FacebookPageButton\nwait 1");
  EXPECT_EQ(Opened(FacebookPage), before + 2);
  Play("tap SettingsButton\nwait 0.5\ntap InstagramPageButton\nwait 1");
  EXPECT_EQ(likes.Values.size(), 2u);
  Play("state /Data/Notifiers/InstagramLikeUsNotifier/HasLikedUs == true");
  Play("state /Data/Notifiers/InstagramLikeUsNotifier/HasPressedHudButton == false");
}

// The invitation has no opener in the game, since its bubble stays hidden; it is opened here by hand.
TEST_F(LikeUsTest, LeavingTheInvitationThroughAPageKeepsItAndClosingItPutsItAway) {
  Start();
  auto& panels = Resolve<IViewContextFactory<LikeUsInstaller>>();
  panels.Create();
  Play("wait 1\nsee LikeUs\nsee \"Join the Crew\"\ntap OpenInstagramButton\nwait 1\nno LikeUs");
  EXPECT_EQ(Opened(InstagramPage), 1);
  Play("state /Data/Notifiers/InstagramLikeUsNotifier/HasLikedUs == true");
  Play("state /Data/Notifiers/InstagramLikeUsNotifier/HasPressedHudButton == false");

  panels.Create();
  Play("wait 1");
  EXPECT_EQ(Caption("OpenInstagramButton"), "Open");
  Play("back\nwait 1\nno LikeUs");
  Play("state /Data/Notifiers/InstagramLikeUsNotifier/HasPressedHudButton == true");
  Play("state /Data/Notifiers/LikeUs/HasLikedUs == false");
}

// Only a shaft built since the scene was made counts; the bubble stays hidden whatever the model says.
TEST_F(LikeUsTest, TheInvitationIsDueFromTheEighthShaftUntilBothPagesAreLiked) {
  Start();
  ILikeUsModel& model = Resolve<ILikeUsModel>();
  EXPECT_FALSE(model.ShouldShowHudButton().Value());
  GlobalBus().Publish(CorridorUnlockEvent{.Tier = 7, .Mine = 1});
  EXPECT_FALSE(model.ShouldShowHudButton().Value());
  GlobalBus().Publish(CorridorUnlockEvent{.Tier = 8, .Mine = 1});
  EXPECT_TRUE(model.ShouldShowHudButton().Value());
  Play("no InstagramLikeUsHud");
  model.FacebookLikeGranted();
  EXPECT_TRUE(model.ShouldShowHudButton().Value());
  model.InstagramLikeGranted();
  EXPECT_FALSE(model.ShouldShowHudButton().Value());
}

}  // namespace
}  // namespace lw
