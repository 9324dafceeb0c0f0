/*
 * Checks how XML templates turn into nodes: parameters, slots, styles, error messages and the
 * binding of a view to its nodes. The tests define templates in the shared library under names
 * starting with "test/" and build them on the fixture's canvas. Mistakes surface as a
 * ContentError, whose text the tests compare.
 */
#include "engine/core/errors.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_fixture.h"

namespace lw {
namespace {

// Both members are filled while the view is constructed, so a missing label or value makes the
// construction itself fail. Data() reads the root's "data-" attributes: "speed" comes from
// data-speed.
class TitledView final : public View {
 public:
  Label& Title = Child<Label>("Title");
  float Speed = Data().Float("speed");
};

class TemplateTest : public UiFixture {
 protected:
  // Catches ContentError alone; another kind of exception passes through and fails the test.
  template <class F>
  static std::string FailureOf(F action) {
    try {
      action();
    } catch (const ContentError& error) {
      return error.what();
    }
    return "no failure";
  }

  TemplateLibrary& library_ = TemplateLibrary::Get();
};

TEST_F(TemplateTest, IncludesTakeParametersOverridesAndSlots) {
  // "$5" names no parameter and must stay as text. The tint has no default and is not passed here,
  // which must not be an error.
  library_.DefineTemplate("test/frame", R"(
      <Node name="Frame" size="10">
        <Param name="title" default="None"/><Param name="tint"/>
        <Label name="Title" text="$title: $5" color="$tint"/>
        <Node name="Body"><Slot/></Node>
        <Slot name="footer"><Node name="Default"/></Slot>
      </Node>)");
  // The dialog passes its own parameter on as the frame's title, and its slot sits inside content
  // that fills the frame's slot. So Deep passes through two templates and ends up in Body/Inner.
  library_.DefineTemplate("test/dialog", R"(
      <Include template="test/frame" title="$what"><Param name="what"/><Node name="Inner"><Slot/></Node></Include>)");
  Show(R"(<Node>
            <Include template="test/dialog" name="A" what="Sale" size="50"><Node name="Deep"/></Include>
            <Include template="test/frame" name="B"><Node name="Ok" slot="footer"/></Include>
          </Node>)");

  EXPECT_EQ(The<Label>("A/Title").Text(), "Sale: $5");
  EXPECT_EQ(The<Label>("B/Title").Text(), "None: $5");
  EXPECT_EQ(canvas_.Find("A")->Size(), (Vec2{50, 50}));
  EXPECT_EQ(canvas_.Find("Deep")->Path(), "Ui/A/Body/Inner/Deep");
  // Content for a named slot replaces the slot's default; A passes none and keeps it.
  EXPECT_TRUE(canvas_.Find("A/Default") && canvas_.Find("B/Ok") && !canvas_.Find("B/Default"));
}

TEST_F(TemplateTest, OwnAttributesBeatLaterStylesWhichBeatEarlierOnes) {
  library_.DefineStyles("test.xml", R"(
      <Styles>
        <Color name="test-red" value="#ff0000"/>
        <Style name="test-base" size="1" rotation="1" order="1" color="test-red 0.5"/>
        <Style name="test-derived" style="test-base" size="2" rotation="2"/>
        <Style name="test-first" size="3" order="3" scale="3"/>
      </Styles>)");
  const Node& node = Show(R"(<Image style="test-first test-derived" rotation="9"/>)");
  // Rotation 9 is the element's own. Size 2 is from test-derived, which is listed last, and order
  // 1 from the base it inherits, which still beats the 3 of test-first. Only test-first sets a
  // scale.
  EXPECT_EQ((std::tuple{node.Rotation(), node.Size().X, node.Order(), node.Scale().X}), (std::tuple{9, 2, 1, 3}));
  EXPECT_EQ(node.Get<Image>()->GetColor(), (Color{1, 0, 0, 0.5f}));
}

TEST_F(TemplateTest, MistakesNameTheirFileAndLineAndLeaveNothingBehind) {
  // Defining a template that includes itself is accepted; the failure comes when it is used.
  library_.DefineTemplate("test/loop", "<Node>\n<Include template='test/loop'/></Node>");
  const std::pair<const char*, const char*> cases[] = {
      {"<Imgae/>", "unknown element <Imgae>"},
      {"<Image colour='white'/>", "has no attribute 'colour'"},
      {"<Image color='no-such'/>", "is not a colour"},
      {"<Node size='1 x'/>", "must consist of numbers"},
      {"<Node anchor='middle'/>", "must be one of top-left"},
      {"<Node style='no-such'/>", "there is no style"},
      {"<Include template='no/such'/>", "there is no template"},
      {"<Include template='test/loop'/>", "includes itself"},
      {"<Node size=1/>", "attribute"},
  };
  for (const auto& [element, problem] : cases) {
    const std::string failure = FailureOf([&] { Show(std::string("<Node>\n") + element + "</Node>"); });
    EXPECT_TRUE(failure.starts_with("views/test/")) << failure;
    EXPECT_NE(failure.find(".xml:2: "), std::string::npos) << failure;
    EXPECT_NE(failure.find(problem), std::string::npos) << failure;
  }
  // A failed build must take away the nodes it had already added.
  EXPECT_EQ(canvas_.ChildCount(), 0);
}

TEST_F(TemplateTest, EveryTemplateOfTheGameFindsItsIncludesAndStyles) {
  for (const std::string& name : TemplateLibrary::TemplateNames()) {
    // Comparing with the text "no failure" makes a failing run print the message with its file and
    // line.
    EXPECT_EQ(FailureOf([&] { library_.Template(name); }), "no failure");
  }
}

TEST_F(TemplateTest, AViewTakesTheNearestNamesAndItsDataOrSaysWhatIsMissing) {
  library_.DefineTemplate("test/bad", R"(<Node name="Root"><Node name="Title"/></Node>)");
  // A node named Title exists but carries no Label, so the search must go by name and type
  // together.
  EXPECT_EQ(FailureOf([&] { Instantiate<TitledView>("test/bad", canvas_); }),
            "views/test/bad.xml:1: 'Root' has no Label named 'Title'");
  EXPECT_EQ(canvas_.ChildCount(), 0);

  library_.DefineTemplate("test/good", R"(
      <Node data-speed="3"><Node><Label name="Title"/></Node><Label name="Title" term="Hello"/></Node>)");
  const TitledView& view = Instantiate<TitledView>("test/good", canvas_);
  EXPECT_EQ(view.Speed, 3);
  // The lookup is set after the label was built, so the term is not fixed at build time. "Hello!"
  // also shows that the label nearer the root won over the deeper one that comes first.
  Label::SetTermLookup([](const std::string& key) { return key + "!"; });
  EXPECT_EQ(view.Title.Text(), "Hello!");
}

}  // namespace
}  // namespace lw
