#include <gtest/gtest.h>

#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/events/seasons/season_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The first season runs at the game's start; its level 1 is reached at 0, level 2 at 100, level 3 at 208. Its rewards
// start at level 2.
class SeasonRewardsPanelTest : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("seasons_five_shafts.json");
    Play("ready\nwait 3\ntap btn_close\nwait 1");
  }

  IEventSeasonPersistence& Season() { return *Resolve<IEventSeasonModel>().LatestEventSeason().Value(); }

  // Shown without animation: the player has seen this experience already.
  void OpenAt(int experience) {
    Season().ExperiencePoints().Set(experience);
    Season().SeenExperiencePoints().Set(experience);
    Play("tap EventSeasonHud/Button\nwait 2");
  }

  static Node& Panel() { return *Stage::Get().Find("Game/Pools/EventSeasonOverviewView/EventSeasonOverview"); }
  static std::vector<Node*> Rows() { return Panel().Find("Rewards/List/Scroll/Rows")->Children(); }
  static float PathFill(Node& row) { return row.Find("Path/ProgressBarFill")->Get<Image>()->Fill(); }
  static bool Shown(Node& row, std::string_view path) { return row.Find(path)->IsActiveInHierarchy(); }
};

TEST_F(SeasonRewardsPanelTest, EachLevelsPathCoversTheExperienceFromThePreviousTotalToItsOwn) {
  OpenAt(150);
  const std::vector<Node*> rows = Rows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_FLOAT_EQ(PathFill(*rows[0]), 1);
  EXPECT_FLOAT_EQ(PathFill(*rows[1]), 1);
  EXPECT_NEAR(PathFill(*rows[2]), 50.0f / 108, 1e-4);
  EXPECT_FLOAT_EQ(PathFill(*rows[3]), 0);
  EXPECT_EQ(Panel().Find("Rewards/Level/LevelText")->Get<Label>()->Text(), "50/108");
}

TEST_F(SeasonRewardsPanelTest, NewExperienceIsAnimatedOnceAndThenRemembered) {
  Season().ExperiencePoints().Set(150);
  Play("tap EventSeasonHud/Button\nwait 0.1");
  EXPECT_LT(PathFill(*Rows()[1]), 1);
  EXPECT_EQ(Season().SeenExperiencePoints().Value(), 150);
  Play("wait 3");
  EXPECT_FLOAT_EQ(PathFill(*Rows()[1]), 1);
}

TEST_F(SeasonRewardsPanelTest, ClaimButtonsFollowTheReachedLevelsAndThePass) {
  OpenAt(150);
  std::vector<Node*> rows = Rows();
  const auto claimable = [&rows](int index, const char* button) { return rows[index]->Find(button)->IsActiveSelf(); };
  EXPECT_TRUE(claimable(0, "RegularTile/ClaimButton")) << "level 1, where every season starts, has its rewards";
  EXPECT_TRUE(claimable(1, "RegularTile/ClaimButton"));
  EXPECT_FALSE(claimable(2, "RegularTile/ClaimButton"));
  // Without the pass, reached premium rewards glow under their lock, but cannot be collected or skipped past.
  EXPECT_FALSE(claimable(1, "PremiumTile/CollectButton"));
  EXPECT_TRUE(claimable(1, "PremiumTile/LockOverlay"));
  EXPECT_FALSE(claimable(2, "PremiumTile/SkipButton"));

  Season().IsPremiumOfferBought().Set(true);
  Play("wait 0.5");
  EXPECT_TRUE(claimable(1, "PremiumTile/CollectButton"));
  EXPECT_FALSE(claimable(2, "PremiumTile/CollectButton"));
  EXPECT_FALSE(claimable(1, "PremiumTile/LockOverlay"));
  // The skip leads from the current level, 2, to the next: on the third row only.
  EXPECT_FALSE(claimable(1, "PremiumTile/SkipButton"));
  EXPECT_TRUE(claimable(2, "PremiumTile/SkipButton"));
  EXPECT_FALSE(claimable(3, "PremiumTile/SkipButton"));
}

TEST_F(SeasonRewardsPanelTest, AClaimedTracksMarksWaitForItsPopup) {
  OpenAt(100);
  Node& first = *Rows()[1];
  Play("tap RegularTile/ClaimButton\nwait 1");
  EXPECT_FALSE(first.Find("RegularTile/ClaimButton")->IsActiveSelf());
  Node& mark = *first.Find("RegularTile/RegularItems/Item0/CheckMark");
  EXPECT_TRUE(mark.IsActiveSelf());
  EXPECT_FLOAT_EQ(mark.Scale().X, 0);
  Play("tap CollectButton\nwait 1.5\ntap \"Tap to continue\"\nwait 2");
  EXPECT_FLOAT_EQ(mark.Scale().X, 1);
  EXPECT_EQ(Season().CollectedRewards().Count(), 1);
}

TEST_F(SeasonRewardsPanelTest, AMiddleLevelOpensNearTheMiddleOfTheList) {
  Season().ExperiencePoints().Set(420);
  Season().SeenExperiencePoints().Set(420);
  const int level = Resolve<IEventSeasonExperiencePointsModel>().Level().Value();
  ASSERT_GT(level, 2);
  Play("tap EventSeasonHud/Button\nwait 2");
  const float rowHeight = Rows()[0]->Size().Y;
  const auto& scroll = *Panel().Find("Rewards/List/Scroll")->Get<ScrollView>();
  EXPECT_NEAR(scroll.Offset().Y, (level - 1) * rowHeight - 210 + rowHeight / 2, 1);
}

}  // namespace
}  // namespace lw
