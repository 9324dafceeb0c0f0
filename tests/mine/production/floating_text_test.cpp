/*
 * Checks that a fixed set of floating texts is reused in turn, whichever animation plays.
 */
#include "mine/production/visuals/floating_text.h"
#include "framework/scenes/game_roots.h"
#include "shaft_fixture.h"

namespace lw {
namespace {

using FloatingTextTest = ShaftTest;

TEST_F(FloatingTextTest, TextsTakeTurnsAndDisappearWhetherTheyRiseOrPop) {
  auto& texts =
      Instantiate<MultipleFloatingTextView>("production/floating_texts", GameLevel().Resolve<Node>(GameRoots::Mine));
  texts.GetNode().SetPosition({270, -300});
  // Starts one text more than there are children: with six, 107 takes the place of 101, and the
  // next text that of 102.
  for (int amount = 101; amount <= 101 + texts.GetNode().ChildCount(); ++amount)
    texts.PlayWarehouseFloatingTextAnimation(amount, false);
  Play("wait 0.5\nno \"101\"\nsee \"102\"\nsee \"107\"");

  texts.PlayMultiplierTextAnimation("x777");
  Play("wait 0.5\nsee \"x777\"\nno \"102\"\nwait 3\nno \"x777\"\nno \"107\"");
}

}  // namespace
}  // namespace lw
