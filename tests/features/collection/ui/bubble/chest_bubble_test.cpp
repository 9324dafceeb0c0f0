#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/screen_listing.h"
#include "features/collection/collection_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::ranges::find(texts, text) != texts.end();
}

// The chest bubble's gain show, watched frame by frame.
class ChestBubbleShowTest : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("collection_shop.json");
    Play("ready\nwait 2");
  }

  // The gained-chests text as it reads in each frame in which a player can see it, over that many seconds.
  std::vector<std::string> WatchGainText(double seconds) {
    std::vector<std::string> seen;
    for (double passed = 0; passed < seconds; passed += 1.0 / 60) {
      Wait(1.0 / 60);
      for (const ListedText& text : ListVisibleTexts()) {
        if (text.Path.ends_with("CollectibleHudBubble/Button/AnimationPill/AnimationText") && text.Area.Width() > 0) {
          seen.push_back(text.Text);
        }
      }
    }
    return seen;
  }

  ICollectibleChestsPool& Chests() { return Resolve<ICollectibleChestsPool>(); }
};

// The text opens with the first chest that lands, climbs one by one and closes again; it never reads "+0".
TEST_F(ChestBubbleShowTest, TheGainTextCountsOnlyChestsThatLanded) {
  struct Case {
    int Gained;
    std::vector<std::string> Steps;
  };
  const Case cases[] = {{1, {"+1 Chest"}}, {3, {"+1 Chests", "+2 Chests", "+3 Chests"}}};
  for (const Case& gain : cases) {
    SCOPED_TRACE(gain.Gained);
    Chests().AddChestByType(ChestType::Rare, gain.Gained);
    const std::vector<std::string> seen = WatchGainText(4);
    ASSERT_FALSE(seen.empty());
    std::vector<std::string> steps;
    for (const std::string& text : seen) {
      if (steps.empty() || steps.back() != text) steps.push_back(text);
    }
    // Chests may land in the same frame, so a step may be skipped, but the text never goes back.
    for (const std::string& step : steps) EXPECT_TRUE(Contains(gain.Steps, step)) << step;
    EXPECT_TRUE(std::ranges::is_sorted(steps));
    EXPECT_EQ(steps.back(), gain.Steps.back());
  }
}

// A second gain while the first show plays goes on from what has landed already.
TEST_F(ChestBubbleShowTest, AGainDuringAShowClimbsOnFromWhatLanded) {
  Chests().AddChestByType(ChestType::Rare, 2);
  Wait(2.2);
  Chests().AddChestByType(ChestType::Rare, 2);
  const std::vector<std::string> seen = WatchGainText(4);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "+2 Chests");
  EXPECT_EQ(seen.back(), "+4 Chests");
  EXPECT_FALSE(Contains(seen, "+0 Chests"));
}

}  // namespace
}  // namespace lw
