#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "currency/super_cash.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/events/seasons/season_interfaces.h"
#include "features/events/seasons/ui/season_offer_summary.h"
#include "items/items_interfaces.h"
#include "support/game_test.h"
#include "ui/feedback/pending_rewards.h"

namespace lw {
namespace {

// The first season runs at the game's start; its level 1 is reached at 0, level 2 at 100, level 3 at 208.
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

TEST_F(SeasonRewardsPanelTest, AClaimedTracksMarksWaitForTheMissingOutPanel) {
  OpenAt(100);
  Node& first = *Rows()[1];
  Play("tap RegularTile/ClaimButton\nwait 1");
  EXPECT_FALSE(first.Find("RegularTile/ClaimButton")->IsActiveSelf());
  Node& mark = *first.Find("RegularTile/RegularItems/Item0/CheckMark");
  EXPECT_TRUE(mark.IsActiveSelf());
  EXPECT_FLOAT_EQ(mark.Scale().X, 0);
  Play("tap CollectButton\nwait 3.5");
  EXPECT_FLOAT_EQ(mark.Scale().X, 1);
  EXPECT_EQ(Season().CollectedRewards().Count(), 1);
}

// Level 1 holds an item of 30 super cash on the free track, and one of 100 and one of 10 skill points on the premium
// track. The claim pays the 30 once, and the tiles, the missing-out panel and the popup all say what the rows pay.
TEST_F(SeasonRewardsPanelTest, ARowOfSuperCashPaysItsAmountOnceAndEveryViewSaysHowMuch) {
  const auto superCash = [this] { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); };
  const auto tileTexts = [](Node& track) {
    std::vector<std::string> texts;
    for (Node* item : track.Children()) {
      if (item->IsActiveSelf()) texts.push_back(item->Find("DescriptionParent/Description")->Get<Label>()->Text());
    }
    return texts;
  };
  OpenAt(0);
  Node& first = *Rows()[0];
  EXPECT_EQ(tileTexts(*first.Find("RegularTile/RegularItems")), std::vector<std::string>{"30"});
  EXPECT_EQ(tileTexts(*first.Find("PremiumTile/PremiumItems")), (std::vector<std::string>{"100", "10"}));

  const double before = superCash();
  Play("tap RegularTile/ClaimButton\nwait 1.5");
  EXPECT_EQ(superCash(), before + 30);
  Node& missingOut = *Stage::Get().Find("Game/Pools/EventSeasonRewardMissingOutPanelView/EventSeasonMissingOut");
  EXPECT_EQ(missingOut.Find("ItemDescription")->Get<Label>()->Text(), "30 Super Cash");
  EXPECT_EQ(tileTexts(*missingOut.Find("RewardsLayout")), (std::vector<std::string>{"100", "10"}));
  // The counter waits for the reward while the panel shows; its collect flies it there, with no popup after it.
  PendingRewards& pending = Resolve<PendingRewards>();
  EXPECT_EQ(pending.AmountOf(HudResourceType::SuperCash).Value(), 30);
  Play("tap CollectButton\nwait 0.5\nno \"Tap to continue\"\nwait 3");
  EXPECT_EQ(pending.AmountOf(HudResourceType::SuperCash).Value(), 0);

  Resolve<IEventSeasonRewardsModel>().ClaimRewards(1, false);
  Play("wait 2");
  EXPECT_EQ(superCash(), before + 30) << "a claimed row pays once";
  EXPECT_EQ(OpenPanels(), 1) << "and opens nothing more than the overview";
}

// The missing-out panel's premium rewards sit in the middle of a box as tall as their rows, up to three of them; more
// scroll within it.
TEST_F(SeasonRewardsPanelTest, TheMissedRewardsSitCentredInABoxOfTheirRows) {
  const auto claimAndMeasure = [this](int experience, int row) {
    OpenAt(experience);
    Play("tap " + Rows()[static_cast<std::size_t>(row)]->Path() + "/RegularTile/ClaimButton\nwait 1.5");
    Stage::Get().UpdateLayout();
    Node& box = *Stage::Get().Find(
        "Game/Pools/EventSeasonRewardMissingOutPanelView/EventSeasonMissingOut/panel/img_content_parent/"
        "PremiumRewards");
    const std::vector<Node*> tiles = box.Find("RewardsLayout")->Children();
    const Rect frame = box.WorldRect();
    float left = frame.Max.X, right = frame.Min.X;
    for (const Node* tile : tiles) {
      left = std::min(left, tile->WorldRect().Min.X);
      right = std::max(right, tile->WorldRect().Max.X);
    }
    const float tile = tiles.at(0)->WorldRect().Size().Y;
    Play("tap CollectButton\nwait 3.5\ntap CloseButton\nwait 1");
    return std::tuple{tiles.size(), (left + right) / 2 - (frame.Min.X + frame.Max.X) / 2, frame.Size().Y / tile};
  };
  const auto [few, offCentre, fewRows] = claimAndMeasure(0, 0);
  EXPECT_EQ(few, 2U);
  EXPECT_NEAR(offCentre, 0, 1);
  EXPECT_GT(fewRows, 1);
  EXPECT_LT(fewRows, 2) << "one row of tiles in a box of one row";
  const auto [many, manyOffCentre, manyRows] = claimAndMeasure(2000, 15);
  EXPECT_GT(many, 15U);
  EXPECT_NEAR(manyOffCentre, 0, 1);
  EXPECT_GT(manyRows, 3);
  EXPECT_LT(manyRows, 4) << "three rows shown, the rest scrolled to";
}

// The pass's offer counts the skill points of the premium track, not its items: one item may hold ten or fifty.
TEST_F(SeasonRewardsPanelTest, ThePassOfferCountsThePointsOfThePremiumTrack) {
  const int season = Season().SeasonId();
  std::int64_t points = 0;
  int items = 0;
  for (const EventSeasonReward& reward : Resolve<IEventSeasonRewardsModel>().GetRewards(season, true)) {
    const auto* skillPoints = dynamic_cast<const ISkillPointConsumable*>(
        &Resolve<IConsumableItemModelPool>().GetConsumableItem(reward.ItemId)->Consumable());
    if (!skillPoints) continue;
    points += skillPoints->SkillPointAmount() * reward.Amount;
    items += reward.Amount;
  }
  ASSERT_GT(points, items) << "the table holds items of several points";
  EXPECT_EQ(Resolve<EventSeasonOfferConsumableController>().Summarize(season).SkillPoints, points);
}

// The pass's offer shows a tile for each kind its premium track holds, the season's avatar among them.
TEST_F(SeasonRewardsPanelTest, ThePassOfferShowsATileForEachKindOfItsTrack) {
  const SeasonPassSummary summary = Resolve<EventSeasonOfferConsumableController>().Summarize(Season().SeasonId());
  ASSERT_GT(summary.Boosts, 0);
  ASSERT_EQ(summary.Avatars, 1);
  ASSERT_FALSE(summary.AvatarSprite.empty());
  Play("tap EventSeasonHud/Button\nwait 2\ntap \"Get the Pass\"\nwait 2");
  Node* line = Stage::Get().Find("Game/SharedRoot/IapShopOffer/panel/img_content_parent/Items/SeasonPassSummary");
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->Find("Boosts")->IsActiveInHierarchy());
  EXPECT_TRUE(line->Find("SkillPoints")->IsActiveInHierarchy());
  EXPECT_TRUE(line->Find("Avatars")->IsActiveInHierarchy());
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
