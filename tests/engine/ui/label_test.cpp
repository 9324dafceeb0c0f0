#include "engine/ui/label.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace lw {
namespace {

class LabelTest : public UiFixture {
 protected:
  Label& NewLabel() { return canvas_.AddChild().Add<Label>(); }
};

// A value that its caller did not pass shows as "{1}"; the label says so in the log, where the game's runs fail on it.
TEST_F(LabelTest, ATextWithAnUnfilledPlaceholderIsLogged) {
  struct Case {
    const char* Text;
    bool Logged;
  };
  for (const Case& c : {Case{"every {1} seconds", true}, Case{"{0}", true}, Case{"{12}x", true},
                        Case{"every 5 seconds", false}, Case{"{ } {x} {} {1", false}, Case{"5 {", false}}) {
    const EngineErrors errors;
    Label& label = NewLabel();
    label.SetText(c.Text);
    EXPECT_EQ(!errors.Messages.empty(), c.Logged) << c.Text;
  }
}

TEST_F(LabelTest, AnUnchangedTextIsLoggedOnce) {
  const EngineErrors errors;
  Label& label = NewLabel();
  label.SetText("every {1} seconds");
  label.SetText("every {1} seconds");
  EXPECT_EQ(errors.Messages.size(), 1u);
}

// A name too long for its row keeps the row's size and ends in an ellipsis within the row; one that fits stays whole.
TEST_F(LabelTest, ATextWithAnEllipsisIsShortenedAtItsOwnSize) {
  const struct {
    const char* Name;
    const char* Shown;
  } cases[] = {{"Bo Shale", "Bo Shale"},
               {"WWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWW\u2026"},
               {"Ida Pick of the Deepest Vein", "Ida Pick of the Deepe\u2026"}};
  for (const auto& [name, shown] : cases) {
    SCOPED_TRACE(name);
    Node& node = Show(fmt::format(R"(<Node size="200 30" anchor="top-left" pivot="top-left" pos="20 -200">
                                       <Label name="Name" font-size="20" min-font-size="20" wrap="false" ellipsis="true" anchor="fill"
                                              text="{}"/>
                                     </Node>)",
                                  name));
    const Label& label = *node.ChildAt(0).Get<Label>();
    EXPECT_EQ(label.Text(), name);
    EXPECT_EQ(label.ShownText(), shown);
    EXPECT_EQ(label.FontSize(), 20);
    EXPECT_LE(label.TextRect().Width(), 200);
    node.Destroy();
    RunFrames();
  }
}

}  // namespace
}  // namespace lw
