/*
 * Drives the chest opening sequence against a recording stage and checks its states, timing and
 * closing event. The machine asks the stage for tweens, and each one writes its name into a shared
 * log when it completes, so the log shows which clips finished and in what order. Progress comes
 * either from running time or from taps, which finish the current stage at once. A full pass goes
 * from opening to showing cards, then the end animation, and back to idle, where the finished
 * event is published.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/collection/collection_events.h"
#include "features/collection/open_chest_state_machine.h"
#include "framework/events/event_bus.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Writes down what the machine asks of the panel; every clip is a tween of its own length.
struct Stage final : IOpenChestStage {
  // One second makes the machine's fraction of the unlock time readable directly as seconds: seven
  // tenths is 0.7.
  double ChestUnlockSeconds() const override { return 1; }
  int CardCount() const override { return Cards; }
  void SetChestOverlayVisible(bool visible) override { Overlay = visible; }
  void SetChestForceVisible(bool visible) override { ForceVisible = visible; }
  void SetOverlayButtonVisible(bool visible) override { SkipButton = visible; }
  Tween ChestOpening(IDisposer& owner, double seconds) override { return Clip(owner, seconds, "open "); }
  Tween CardStart(IDisposer& owner, int index, double delay) override {
    Delays.push_back(delay);
    return Clip(owner, delay + 0.3, "card" + std::to_string(index) + " ");
  }
  Tween ChestEnd(IDisposer& owner, double durationFactor, bool chestsLeft) override {
    EndedWithChestsLeft = chestsLeft;
    return Clip(owner, durationFactor, "end ");
  }
  Tween CardEnd(IDisposer& owner, int index) override { return Clip(owner, 0.2, "gone" + std::to_string(index) + " "); }
  bool ChestsLeft() const override { return Left; }
  void ResetChest() override { Done += "reset "; }
  void ResetCardGrid() override { Done += "grid "; }
  void DeleteCards() override { Done += "delete "; }

  // The tween moves no visible value; only its length and completion matter. A clip that is
  // dropped before its end leaves no name in Done, which is how the tests tell skipping from
  // resetting.
  Tween Clip(IDisposer& owner, double seconds, std::string name) {
    return TweenValue(owner, 0, 1, seconds, [](double) {}).OnComplete([this, name] { Done += name; });
  }

  int Cards = 4;
  bool Left = true;
  bool Overlay = true;
  bool ForceVisible = false;
  bool SkipButton = false;
  std::vector<double> Delays;
  // Empty until ChestEnd is called, so a test can tell "never asked" from "asked with no chests
  // left".
  std::optional<bool> EndedWithChestsLeft;
  std::string Done;
};

class OpenChestStateMachineTest : public testing::Test {
 protected:
  OpenChestStateMachineTest() {
    bus_.OnEvent<OpenChestAnimationFinishedEvent>().Subscribe(owner_, [this] { ++finished_; });
  }
  // Ends the subscription while the bus and the counter still exist, as members are destroyed only
  // after this body.
  ~OpenChestStateMachineTest() override { owner_.Dispose(); }

  Stage stage_;
  ReactiveEventBus bus_;
  CompositeDisposable owner_;
  int finished_ = 0;
};

TEST_F(OpenChestStateMachineTest, EachTapSkipsTheStageThatRuns) {
  OpenChestStateMachine machine(stage_, bus_);
  machine.OpenChest();
  EXPECT_EQ(machine.CurrentState(), OpenChestState::OpeningChest);
  EXPECT_FALSE(stage_.Overlay);
  EXPECT_TRUE(stage_.ForceVisible);
  EXPECT_TRUE(stage_.SkipButton);
  // No time has run yet: this one tap completes the chest's clip and all four card clips, in
  // order.
  machine.HandleSkip();
  EXPECT_EQ(machine.CurrentState(), OpenChestState::ShowingCards);
  EXPECT_EQ(stage_.Done, "open card0 card1 card2 card3 ");
  // The cards stay until the player taps.
  RunSeconds(5);
  EXPECT_EQ(machine.CurrentState(), OpenChestState::ShowingCards);
  machine.HandleSkip();
  EXPECT_EQ(machine.CurrentState(), OpenChestState::EndAnimation);
  EXPECT_EQ(stage_.EndedWithChestsLeft, true);
  machine.HandleSkip();
  EXPECT_EQ(machine.CurrentState(), OpenChestState::Idle);
  EXPECT_EQ(finished_, 1);
  EXPECT_FALSE(stage_.SkipButton);
  EXPECT_FALSE(stage_.ForceVisible);
  EXPECT_TRUE(stage_.Overlay);
  // A tap while idle must change nothing, or the finished event would be counted twice.
  machine.HandleSkip();
  EXPECT_EQ(finished_, 1);
}

TEST_F(OpenChestStateMachineTest, TheCardsFlyOutOneAfterAnotherFromSevenTenthsOfTheUnlock) {
  stage_.Cards = 5;
  stage_.Left = false;
  OpenChestStateMachine machine(stage_, bus_);
  machine.OpenChest();
  ASSERT_EQ(stage_.Delays.size(), 5u);
  // The delays are 0.4, 0.6, 0.8, 1.0 and 1.2, counted from the moment the cards start at 0.7
  // seconds.
  for (std::size_t card = 0; card < 5; ++card) EXPECT_NEAR(stage_.Delays[card], 0.4 + 0.2 * card, 1e-9);
  // The first card's clip ends 0.7 + 0.4 + 0.3 seconds in, after the chest's own second.
  RunSeconds(1.05);
  EXPECT_EQ(stage_.Done, "open ");
  // The last card ends at 0.7 + 1.2 + 0.3 = 2.2 seconds, well before the 3.05 reached here.
  RunSeconds(2);
  EXPECT_EQ(machine.CurrentState(), OpenChestState::ShowingCards);
  machine.HandleSkip();
  // No second tap this time: the end animation runs out by itself and still leads to idle and the
  // event.
  RunSeconds(1);
  EXPECT_EQ(machine.CurrentState(), OpenChestState::Idle);
  EXPECT_EQ(stage_.EndedWithChestsLeft, false);
  EXPECT_EQ(finished_, 1);
}

TEST_F(OpenChestStateMachineTest, ClosingThePanelMidwayRestsEverythingWithoutTheEvent) {
  stage_.Cards = 0;
  OpenChestStateMachine machine(stage_, bus_);
  machine.OpenChest();
  RunSeconds(0.3);
  machine.HandleReset();
  EXPECT_EQ(machine.CurrentState(), OpenChestState::Idle);
  EXPECT_EQ(finished_, 0);
  // The log holds no "open ", so the reset dropped the running clip instead of completing it.
  EXPECT_EQ(stage_.Done, "reset grid delete ");
  // Runs past the time when the opening would have ended, to show that no leftover tween moves the
  // machine out of idle.
  RunSeconds(2);
  EXPECT_EQ(machine.CurrentState(), OpenChestState::Idle);
  // With no cards the opening still reaches the cards' stage, and a tap ends it.
  OpenChestStateMachine next(stage_, bus_);
  next.OpenChest();
  RunSeconds(1.1);
  EXPECT_EQ(next.CurrentState(), OpenChestState::ShowingCards);
  next.HandleSkip();
  next.HandleSkip();
  // The count comes from the second machine alone, since the reset one published nothing.
  EXPECT_EQ(finished_, 1);
}

}  // namespace
}  // namespace lw
