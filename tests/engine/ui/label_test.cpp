#include "engine/ui/label.h"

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

}  // namespace
}  // namespace lw
