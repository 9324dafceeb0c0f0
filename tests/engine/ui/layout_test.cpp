#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace lw {
namespace {

using LayoutTest = UiFixture;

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

  canvas_.Find("B")->SetActive(false);
  RunFrames();
  EXPECT_EQ(AreaOf("C"), (Rect{{210, 10}, {530, 30}}));
}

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
  EXPECT_EQ(AreaOf("First"), (Rect{{0, 0}, {100, 50}}));
  EXPECT_EQ(AreaOf("Fourth"), (Rect{{60, 70}, {160, 120}}));
  EXPECT_EQ(AreaOf("Fifth"), (Rect{{180, 70}, {280, 120}}));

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

}  // namespace
}  // namespace lw
