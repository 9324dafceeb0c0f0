#include <gtest/gtest.h>

#include <algorithm>

#include "features/events/rewards/event_rewards_interfaces.h"
#include "features/mainland/super_managers/ui/mainland_on_map.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/mainland/super_mines/ui/mainland_objectives.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "features/tutorials/mainland_tutorials.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_bindings.h"
#include "savegame/model/inter_scene_state.h"
#include "savegame/model/mainland_records.h"
#include "support/game_test.h"
#include "ui/popups/screen_fading.h"
#include "ui/widgets/reward_package_view.h"

namespace lw {
namespace {

class MainlandViewsTest : public GameTest {
 protected:
  MainlandViewsTest() { UseSavegame("mainland_bought.json"); }

  // Past the day's calendar, which greets first.
  void BuyMainland() { Play("ready\nwait 1\nback\nwait 1"); }

  // As if the first block's last mine had been completed, in the scene after which its celebration is due.
  void FinishFirstBlock() {
    auto& mainland = Resolve<IMainlandSystemStateModel>();
    const int lastOfBlock = Resolve<IMainlandData>().MainlandMineIdsOfBlock(1).back();
    ASSERT_TRUE(mainland.UnlockMine(lastOfBlock));
    mainland.CheatSetUnlockedMineCompletedToTrue();
    Resolve<InterSceneStateModel>().ShouldPlayBlockUnlockCelebration = true;
  }

  void OpenPanel() {
    GlobalBus().Publish(OpenMainlandPanelCommand{CloseToDestination::Mine});
    Wait(1.5);
  }
};

TEST_F(MainlandViewsTest, ABlockRewardIsClaimedOnceAndItsCelebrationNeverReplays) {
  BuyMainland();
  FinishFirstBlock();
  OpenPanel();
  Play("back\nwait 1");  // the info panel of the first opening
  Wait(2);               // the celebration, at the finished block's reward
  Play("see Block1/Reward/Claim");
  EXPECT_TRUE(Resolve<SuperFeatureSavegame>().CollectedRewardsForBlockIds.empty());

  Play("tap Block1/Reward/Claim\nwait 1");
  EXPECT_EQ(Resolve<SuperFeatureSavegame>().CollectedRewardsForBlockIds, std::vector<int>{1});
  // Its popup closed, the panel moves on to the new block; the reward, above it, shows as claimed.
  Play("see \"Reward\"\ntap \"Tap to continue\"\nwait 1.5\ndrag 270 300 270 560\nwait 1");
  Play("no Block1/Reward/Claim\nsee Block1/Reward/CheckMark");

  // A later fade neither brings the button back nor replays the unlock.
  Resolve<IScreenFadingService>().FadeOutFadeIn([] {});
  Play("wait 2\nno Block1/Reward/Claim");
  EXPECT_FALSE(Resolve<InterSceneStateModel>().ShouldPlayBlockUnlockCelebration);
}

TEST_F(MainlandViewsTest, TheInfoPanelOpensByItselfOnlyTheFirstTimeAndEachInfoButtonOpensItsOwn) {
  BuyMainland();
  OpenPanel();
  Play("see \"The Mainland\"\nback\nwait 1\nno \"The Mainland\"");
  Play("tap MainlandPanel/panel/btn_close\nwait 1");
  OpenPanel();
  Play("no \"The Mainland\"\ntap InfoButton\nwait 1\nsee \"The Mainland\"");
  EXPECT_TRUE(Resolve<SuperFeatureSavegame>().HasSeenInfoPanel);
}

TEST_F(MainlandViewsTest, ATierCardSaysWhatItAsks) {
  Play("ready");
  auto& packages = Resolve<IViewFactory<RewardPackageView>>();
  RewardPackageView& card = packages.Instantiate();
  const auto title = [&card] { return card.GetNode().Find("Requirement")->Get<Label>()->Text(); };
  card.SetTitles(7, 1, 100);
  EXPECT_EQ(title(), "Mine Shaft 7");
  card.SetTitles(7, 25, 100);
  EXPECT_EQ(title(), "Mine Shaft 7 Level 25");
  card.SetTitles(30, 800, RewardPackageView::MaxedOutCombinedLevels);
  EXPECT_EQ(title(), "Bring everything to the highest level.");
}

// Fills the notification's card with the tier's number alone.
struct NumberedCards final : IEventRewardCards {
  void FillReachedCard(RewardPackageView& card, const EventRewardUnlockedEvent& reached, IDisposer&) override {
    card.SetRequirement("Tier " + std::to_string(reached.Tier));
  }
};

TEST_F(MainlandViewsTest, TiersOfTheEventMineReachedTogetherAreAnnouncedOneAfterAnother) {
  Play("ready\nwait 1\nback\nwait 1");
  NumberedCards cards;
  auto& notification = GameLevel().Instantiate<EventRewardNotificationController>(
      LazyView<EventRewardNotificationView>(GameLevel(), "mainland/reward_notification", GameRoots::Shared),
      static_cast<IEventRewardCards*>(&cards));
  for (int tier : {0, 1, 2}) GlobalBus().Publish(EventRewardUnlockedEvent{.Tier = tier});
  Play("wait 0.5\nsee \"Tier 0\"");
  notification.Panel().OnCloseButtonPressed();
  Play("wait 0.5\nsee \"Tier 1\"");
  notification.Panel().OnCloseButtonPressed();
  Play("wait 0.5\nsee \"Tier 2\"");
  notification.Panel().OnCloseButtonPressed();
  Play("wait 0.5\nno \"Tier 2\"");
}

}  // namespace
}  // namespace lw
