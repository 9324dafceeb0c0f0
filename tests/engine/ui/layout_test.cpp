/*
 * Checks where layout groups put their children and how a text's size reaches the nodes around it.
 * The tests build a tree with Show, change it, run frames so that the layout settles, and only
 * then read areas.
 */
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace lw {
namespace {

using LayoutTest = UiFixture;

// Padding leaves 520 of the 540, and two gaps leave 480. With A at 180, the spare 300 is split 1
// to 2: 100 for B, 200 for C.
TEST_F(LayoutTest, ARowSharesItsSpareLengthAmongActiveChildren) {
  Show(R"(<Row anchor="fill-top" height="100" padding="10" spacing="20" align="top">
            <Node name="A" size="100 40"/>
            <Node name="B" grow="1" height="80" pivot="top-left"/>
            <Node name="C" grow="2" height="20"/>
            <Node name="Badge" size="10" anchor="top-right" ignore-layout="true"/>
          </Row>)");
  canvas_.Find("A")->SetWidth(180);
  RunFrames();
  EXPECT_EQ(AreaOf("A"), (Rect{{10, 10}, {190, 50}}));
  EXPECT_EQ(AreaOf("B"), (Rect{{210, 10}, {310, 90}}));
  EXPECT_EQ(AreaOf("Badge"), (Rect{{530, 0}, {540, 10}}));

  // A hidden child gives up its gap too: 520 - 20 - 180 leaves C 320.
  canvas_.Find("B")->SetActive(false);
  RunFrames();
  EXPECT_EQ(AreaOf("C"), (Rect{{210, 10}, {530, 30}}));
}

// Two cells and their gap take 210 of 230; a third would need 320, so it wraps to y = 50 + 10.
TEST_F(LayoutTest, AGridWrapsAndFitsItsRows) {
  Show(R"(<Grid name="G" anchor="top-left" width="230" cell="100 50" spacing="10" align="top-left">
            <Node/><Node/><Node name="Third"/>
          </Grid>)");
  EXPECT_EQ(AreaOf("Third"), (Rect{{0, 60}, {100, 110}}));
  EXPECT_EQ(AreaOf("G").Height(), 110);
}

// Full rows stay where they were; only the short last row moves in, by half the cells it lacks.
TEST_F(LayoutTest, AGridCanCenterItsLastRowWhenItIsNotFull) {
  Show(R"(<Grid name="G" anchor="top-left" width="340" cell="100 50" columns="3" spacing="20" align="top-left"
                center-last-row="true">
            <Node name="First"/><Node/><Node/><Node name="Fourth"/><Node name="Fifth"/>
          </Grid>)");
  // The last row lacks one cell and its gap, 120 in all, so Fourth starts at 60 and Fifth at 60 +
  // 120.
  EXPECT_EQ(AreaOf("First"), (Rect{{0, 0}, {100, 50}}));
  EXPECT_EQ(AreaOf("Fourth"), (Rect{{60, 70}, {160, 120}}));
  EXPECT_EQ(AreaOf("Fifth"), (Rect{{180, 70}, {280, 120}}));

  // Now the last row is the full first one, which must not move.
  canvas_.Find("Fourth")->SetActive(false);
  canvas_.Find("Fifth")->SetActive(false);
  RunFrames();
  EXPECT_EQ(AreaOf("First"), (Rect{{0, 0}, {100, 50}}));
}

TEST_F(LayoutTest, WrappedTextGrowsNestedGroupsEvenIfItChangedWhileHidden) {
  const EngineErrors errors;
  Node& root = Show(R"(<Column width="200" padding="10" stretch="true">
                         <Row><Node size="30"/><Label name="L" grow="1" text="short"/></Row>
                       </Column>)");
  EXPECT_EQ(root.Size(), (Vec2{200, 50}));

  // The new text arrives while the tree is inactive and frames pass, so the change has to be
  // remembered until the tree is shown again.
  root.SetActive(false);
  The<Label>("L").SetText("a text that is a good deal too long for one line of this column");
  RunFrames();
  root.SetActive(true);
  RunFrames();
  EXPECT_FLOAT_EQ(AreaOf("L").Width(), 150);
  EXPECT_GT(AreaOf("L").Height(), 60);
  EXPECT_NEAR(root.Size().Y, AreaOf("L").Height() + 20, 0.01);
  EXPECT_TRUE(errors.Messages.empty());
}

// A sign keeps its width for a short name and widens, about its middle, to hold a long word at its least size; a
// shorter name again brings back the width it had.
TEST_F(LayoutTest, ALabelWidensItsPlateToHoldItsLongestWord) {
  Show(R"(<Image name="Plate" color="white" size="96 30">
            <Label name="Name" anchor="fill" margin="10 0" wrap="false" font-size="16" widens-parent="true"
                   text="Sign"/>
          </Image>)");
  EXPECT_FLOAT_EQ(AreaOf("Plate").Width(), 96);
  const float middle = AreaOf("Plate").Center().X;

  The<Label>("Name").SetText("Unbreakablelongname");
  RunFrames();
  const float least = LeastWidth("Unbreakablelongname", The<Label>("Name").Style());
  // The margins leave the label 96 - 20 = 76. This makes sure that the word really needs more, or
  // the widening below would prove nothing.
  EXPECT_GT(least, 76);
  EXPECT_NEAR(AreaOf("Plate").Width(), least + 20, 0.01);
  EXPECT_NEAR(AreaOf("Plate").Center().X, middle, 0.01);
  EXPECT_FALSE(The<Label>("Name").Overflows());

  The<Label>("Name").SetText("Sign");
  RunFrames();
  EXPECT_FLOAT_EQ(AreaOf("Plate").Width(), 96);
}

}  // namespace
}  // namespace lw
