/*
 * Checks which mine a friend with a given number of stars is placed at, how initials and their
 * colour follow from a name, and how a marker with several friends' faces contracts and expands.
 * The marker tests build the real templates on the fixture's canvas, and visibility and height are
 * refreshed only once the faces are in.
 */
#include "ui/friends/friends_progress.h"

#include "../toolkit_fixture.h"
#include "engine/ui/view.h"

namespace lw {
namespace {

TEST(FriendsProgressTest, AFriendPlaysTheSuperMineAfterThoseCompletedInTheOrderOfTheirIds) {
  // Listed out of order on purpose: two stars must give 30, the third smallest id, and not 20, the
  // third listed. Counts outside the list are held to its ends, so 7 stars still give 30 and -3
  // give 10.
  const std::vector<int> ids{30, 10, 20};
  const struct {
    int Stars;
    int Mine;
  } cases[] = {{0, 10}, {1, 20}, {2, 30}, {7, 30}, {-3, 10}};
  for (const auto& c : cases) {
    for (const int mine : ids) {
      EXPECT_EQ(PlaysMainlandLevel({.MainlandStars = c.Stars}, ids, mine), mine == c.Mine)
          << c.Stars << " stars, mine " << mine;
    }
  }
  // An empty list has no last mine to fall back on, so the answer is no for whichever mine is
  // asked about.
  EXPECT_FALSE(PlaysMainlandLevel({}, {}, 10));
}

TEST(FriendsProgressTest, OneNameAlwaysGetsOneColourAndNoNameThatOfDefault) {
  // Only the first two words count, and spaces around a name add no letter.
  EXPECT_EQ(InitialsOf("marta quarry stone"), "MQ");
  EXPECT_EQ(InitialsOf("  Bo  "), "B");
  EXPECT_EQ(InitialsOf(""), "");
  EXPECT_EQ(InitialsColor(""), InitialsColor("Default"));
  EXPECT_EQ(InitialsColor("Bo Shale"), InitialsColor("Bo Shale"));
}

class FriendsMarkerTest : public ToolkitFixture {
 protected:
  MapFriendsProgressView& MarkerOf(int friends) {
    auto& marker = BuildTemplate("friends/progress", canvas_).Add<MapFriendsProgressView>();
    for (int i = 0; i < friends; ++i) {
      auto& face = BuildTemplate("friends/face", canvas_).Add<FriendProgressView>();
      face.SetFriend({.PlayFabId = std::to_string(i), .Name = "Friend " + std::to_string(i)});
      marker.Add(face);
    }
    marker.InitFriendProgressVisibility();
    marker.AdjustScrollRectHeight();
    return marker;
  }

  // Reads each face's own switch, in the marker's order, so a face under an inactive parent would
  // still count as shown.
  static std::vector<bool> Shown(const AbstractFriendsProgressView& marker) {
    std::vector<bool> shown;
    for (const FriendProgressView* face : marker.FriendProgressViews()) shown.push_back(face->GetNode().IsActiveSelf());
    return shown;
  }
};

TEST_F(FriendsMarkerTest, ContractedOnlyTheLastThreeShowAndTheLastHasTheArrow) {
  MapFriendsProgressView& marker = MarkerOf(5);
  EXPECT_EQ(Shown(marker), (std::vector<bool>{false, false, true, true, true}));
  EXPECT_TRUE(marker.FriendProgressViews().back()->GetNode().Find("Arrow")->IsActiveSelf());
  EXPECT_FALSE(marker.FriendProgressViews()[3]->GetNode().Find("Arrow")->IsActiveSelf());
  EXPECT_FALSE(marker.FriendProgressViews()[4]->GetNode().Find("FullNameBackground")->IsActiveSelf());
}

TEST_F(FriendsMarkerTest, ExpandedAllShowWithTheirNamesInAListAsHighAsTheLastHeight) {
  MapFriendsProgressView& marker = MarkerOf(7);
  marker.SetExpanded(true);
  EXPECT_EQ(Shown(marker), std::vector<bool>(7, true));
  EXPECT_TRUE(marker.Selected());
  EXPECT_TRUE(marker.FriendProgressViews()[0]->GetNode().Find("FullNameBackground")->IsActiveSelf());
  // Expanding moves the faces to another parent as well as showing them; contracting has to move
  // them back, which is checked below.
  EXPECT_EQ(marker.FriendProgressViews()[0]->GetNode().Parent(), &marker.LayoutExpanded);
  EXPECT_EQ(marker.ContractButton.GetNode().Size().Y, 250) << "the last of the template's heights";
  EXPECT_FALSE(marker.ExpandButton.Interactable());

  marker.SetExpanded(false);
  EXPECT_EQ(Shown(marker).front(), false);
  EXPECT_EQ(marker.FriendProgressViews()[0]->GetNode().Parent(), &marker.LayoutContracted);
  EXPECT_FALSE(marker.Selected());
}

}  // namespace
}  // namespace lw
