#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files/files.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/views/view_bindings.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

// The hub, opened from the map's badge building, with two friends on the stand-in server.
class SocialHub : public GameTest {
 protected:
  SocialHub() : SocialHub("Marta Quarry") {}
  // The first friend under another name.
  explicit SocialHub(const std::string& firstFriend) {
    UseSavegame("at_barrier.json");
    std::string friends = files::Read(SourcePath("tests/saves/social_two_friends.json"));
    friends.replace(friends.find("Marta Quarry"), std::string("Marta Quarry").size(), firstFriend);
    files::Replace(dataFolder_.File("standin_backend.json"), friends);
  }
  void Open() { Play("ready\nwait 2\ntap MapButton\nwait 1.5\ntap EventBadges/Icon/Zoom/OpenButton\nwait 1.5"); }

  Node& Hub(const std::string& path) {
    std::vector<Node*> open{&SceneOf(GameLevel())};
    while (!open.empty()) {
      Node* node = open.back();
      open.pop_back();
      if (node->Name() == "SocialHub" && node->IsActiveInHierarchy()) {
        if (Node* found = node->Find(path)) return *found;
      }
      for (Node* child : node->Children()) open.push_back(child);
    }
    throw std::runtime_error("the hub shows no " + path);
  }
};

// The chosen tab stands taller than the others, whose plates are dimmed and captions pale, whichever tab it is.
TEST_F(SocialHub, TheChosenTabStandsOutOfTheOthers) {
  Open();
  const std::vector<std::string> tabs{"MyProfileTab", "EventBadgesTab", "PlayWithFriendsTab", "LeaderBoardTab"};
  for (const std::string chosen : {"EventBadgesTab", "LeaderBoardTab", "MyProfileTab"}) {
    if (chosen != "EventBadgesTab") Play("tap " + chosen + "\nwait 1");
    for (const std::string& tab : tabs) {
      const bool isChosen = tab == chosen;
      EXPECT_EQ(Hub(tab).Size().Y, isChosen ? 48 : 40) << chosen << ": " << tab;
      EXPECT_EQ(Hub(tab + "/Off").Get<Image>()->GetColor(), isChosen ? Color{} : (Color{0.7F, 0.7F, 0.7F, 1}))
          << chosen << ": " << tab;
      EXPECT_EQ(Hub(tab + "/Caption").Get<Label>()->GetColor(), isChosen ? Color{} : (Color{0.53F, 0.78F, 0.92F, 1}))
          << chosen << ": " << tab;
    }
  }
}

// The leaderboard's kinds not chosen keep a hint of their colour; the chosen one has all of it.
TEST_F(SocialHub, TheKindsNotChosenArePartlyGrey) {
  Open();
  Play("tap LeaderBoardTab\nwait 2\ntap Kinds/MainlandStars\nwait 1");
  for (const std::string kind : {"RegularIdleCash", "IceIdleCash", "CombinedBadgesValue", "MainlandStars"}) {
    EXPECT_FLOAT_EQ(Hub("Kinds/" + kind + "/Icon").Get<Image>()->GreyscaleAmount(), kind == "MainlandStars" ? 0 : 0.65F)
        << kind;
  }
}

// The player's own name, here a manager's of two words and longer than the friends', is drawn as large as theirs in
// the ranking and in the row pinned below it: the figure beside it takes no more room than it needs.
TEST_F(SocialHub, ThePlayersNameIsDrawnAsLargeAsTheFriendsNames) {
  Open();
  Play("tap LeaderBoardTab\nwait 2");
  std::vector<const Label*> names;
  for (Node* row : Hub("LeaderBoard/Ranks/Scroll/Rows").Children()) {
    if (Node* name = row->Find("PlayerName"); name && row->IsActiveInHierarchy()) names.push_back(name->Get<Label>());
  }
  const Label& pinned = *Hub("LeaderBoard/PlayerRow/PlayerName").Get<Label>();
  names.push_back(&pinned);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(pinned.Text(), "Cedric Clayridge");
  for (const Label* name : names) EXPECT_FLOAT_EQ(name->FontSize(), pinned.Style().Size) << name->Text();
}

// A friend's name of the widest letters is shortened with an ellipsis in the ranking at nearly the list's size, within
// its own room rather than over the figure beside it.
class SocialHubWithAWideName : public SocialHub {
 protected:
  SocialHubWithAWideName() : SocialHub(std::string(25, 'W')) {}
};

TEST_F(SocialHubWithAWideName, TheRankingShortensItWithAnEllipsis) {
  Open();
  Play("tap LeaderBoardTab\nwait 2");
  const Label* wide = nullptr;
  for (Node* row : Hub("LeaderBoard/Ranks/Scroll/Rows").Children()) {
    const Node* name = row->Find("PlayerName");
    if (name && row->IsActiveInHierarchy() && name->Get<Label>()->Text() == std::string(25, 'W'))
      wide = name->Get<Label>();
  }
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(wide->ShownText().ends_with("\u2026")) << wide->ShownText();
  EXPECT_GE(wide->FontSize(), 0.9F * wide->Style().Size);
  EXPECT_FALSE(wide->Overflows());
}

// A kind of badge that the player has none of shows its empty badge and no count.
TEST_F(SocialHub, ABadgeKindNotEarnedShowsItsEmptyBadgeAndNoCount) {
  Open();
  Play("tap MyProfileTab\nwait 1");
  for (const std::string kind : {"Participation", "Gold", "Elite"}) {
    EXPECT_FALSE(Hub("Figures/Badges/" + kind + "/Badge").IsActiveInHierarchy()) << kind;
    EXPECT_TRUE(Hub("Figures/Badges/" + kind + "/EmptyBadge").IsActiveInHierarchy()) << kind;
    EXPECT_FALSE(Hub("Figures/Badges/" + kind + "/Count").IsActiveInHierarchy()) << kind;
  }
}

}  // namespace
}  // namespace lw
