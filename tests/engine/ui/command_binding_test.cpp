/*
 * Binds a command to a button, first to its interactable state and its taps, then to its
 * visibility, and ends one binding by hand and the other by destroying the panel.
 */
#include "engine/ui/command_binding.h"

#include "engine/ui/button.h"
#include "support/recorder.h"
#include "ui_fixture.h"

namespace lw {
namespace {

using CommandBindingTest = UiFixture;

TEST_F(CommandBindingTest, AButtonFollowsItsCommandUntilEitherSideEnds) {
  Node& panel = Show(R"(<Node><Button name="Buy" size="100"/></Node>)");
  Button& button = The<Button>("Buy");
  ReactiveProperty<bool> affordable;
  const ReactiveCommand<> buy(owner_, affordable);
  Recorder bought(buy);

  const Disposable binding = BindTo(owner_, buy, button);
  EXPECT_FALSE(button.Interactable());
  affordable.Set(true);
  Tap({270, 480});
  binding.Dispose();
  Tap({270, 480});
  // Only the first tap counts, as the second comes after the binding's end.
  EXPECT_EQ(bought.Values.size(), 1U);

  const Disposable hiding = BindToSetActive(owner_, buy, button);
  affordable.Set(false);
  EXPECT_FALSE(button.GetNode().IsActiveSelf());
  panel.Destroy();
  EXPECT_TRUE(hiding.IsDisposed());
}

}  // namespace
}  // namespace lw
