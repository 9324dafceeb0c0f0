/*
 * Runs tweens and sequences through the frame loop and checks them by the value last set, by the
 * notes that handlers append and by the node's own state. Each tween is given an owner, and ending
 * that owner ends the tween. The letters in the notes stand in the order in which the handlers
 * ran, so one string checks both their number and their order.
 */
#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/scene/stage.h"
#include "engine/tween/node_tweens.h"
#include "support/test_support.h"

namespace lw {
namespace {

class Tweens : public testing::Test {
 protected:
  Tween Count(IDisposer& owner, double to, double seconds) {
    return TweenValue(owner, 0, to, seconds, [this](double value) { value_ = value; }).SetEase(Ease::Linear);
  }
  Action Note(const char* text) {
    return [this, text] { notes_ += text; };
  }

  double value_ = -1;
  std::string notes_;
  Node& node_ = Stage::Get().CreateScene("Scene").AddChild("Node");
  // Declared last and so destroyed first, while value_ and notes_, which the handlers write to,
  // still exist.
  CompositeDisposable owner_;
};

TEST(Eases, JoinTheirEndsWithoutAJump) {
  for (const Ease ease : EnumValues<Ease>()) {
    for (int i = 0; i < 2000; ++i) {
      // A step of 0.0005 may change the value by 0.04, a slope of 80: room for steep curves, but
      // not for a gap between two pieces of one.
      ASSERT_NEAR(EaseValue(ease, i / 2000.0), EaseValue(ease, (i + 1) / 2000.0), 0.04) << EnumName(ease) << i;
    }
  }
  EXPECT_DOUBLE_EQ(EaseValue(Ease::OutQuad, 0.5), 0.75);
  EXPECT_DOUBLE_EQ(EaseValue(Ease::InOutCubic, 0.25), 0.0625);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7), 1);
}

TEST_F(Tweens, RunsAndEndsExactlyOnTime) {
  const Tween tween = Count(owner_, 0.3, 1).OnComplete(Note("c")).OnKill(Note("k"));
  RunFrames(30);
  EXPECT_NEAR(value_, 0.15, 1e-6);
  RunFrames(30);
  // Compared exactly, since the last step must set the end value itself and not a sum of rounded
  // steps.
  EXPECT_EQ(value_, 0.3);
  EXPECT_EQ(notes_, "ck");
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweens, Loops) {
  // After 1.25 seconds the second pass from 0 to 4 is a quarter done: Restart gives 1, Yoyo runs
  // back to 4 - 1 = 3, and Incremental goes on to 4 + 1 = 5.
  for (const auto& [type, expected] :
       {std::pair{LoopType::Restart, 1.0}, {LoopType::Yoyo, 3.0}, {LoopType::Incremental, 5.0}}) {
    const Tween tween = Count(owner_, 4, 1).SetLoops(Tween::Forever, type);
    RunSeconds(1.25);
    EXPECT_NEAR(value_, expected, 1e-6);
    // An endless tween would go on writing value_ during the next type's turn.
    tween.Kill();
  }
}

TEST_F(Tweens, EndingTheOwnerKillsOrCompletes) {
  for (const bool complete : {false, true}) {
    notes_.clear();
    Count(owner_, 10, 1).CompleteOnDispose(complete).OnComplete(Note("c")).OnKill(Note("k"));
    RunSeconds(0.5);
    owner_.Clear();
    RunSeconds(1);
    EXPECT_NEAR(value_, complete ? 10 : 5, 1e-6);
    EXPECT_EQ(notes_, complete ? "ck" : "k");
  }
}

TEST_F(Tweens, SequencePartsStartFromWhereTheEarlierOnesLeftOff) {
  Sequence sequence = TweenSequence(owner_);
  sequence.AppendCallback(Note("a"))
      .Append(TweenMoveX(sequence, node_, 10, 1))
      .Join(TweenFade(sequence, node_, 0.5f, 0.5).OnComplete(Note("b")))
      .AppendInterval(1)
      .Append(TweenMoveX(sequence, node_, 30, 1).SetEase(Ease::Linear))
      .InsertCallback(1.5, Note("c"))
      .SetLoops(2)
      .OnComplete(Note("!"));
  RunSeconds(2.5);
  // The last move runs from second 2 to 3 and starts at the 10 that the first one reached, so
  // halfway it is at 20; from 0 it would be at 15.
  EXPECT_NEAR(node_.Position().X, 20, 1e-3);
  RunSeconds(0.5);
  // At 3 seconds the second pass begins, with position and alpha back at their start.
  EXPECT_NEAR(node_.Position().X, 0, 1e-3);
  EXPECT_NEAR(node_.Alpha(), 1, 1e-3);
  RunSeconds(3);
  EXPECT_EQ(node_.Position().X, 30);
  EXPECT_EQ(notes_, "abcabc!");
}

TEST_F(Tweens, CompletingASequenceRunsTheCallbacksThatAreLeftOrNone) {
  for (const bool withCallbacks : {true, false}) {
    notes_.clear();
    Sequence sequence = TweenSequence(owner_);
    sequence.AppendCallback(Note("a")).Append(Count(sequence, 7, 1)).AppendCallback(Note("b")).OnComplete(Note("c"));
    RunFrames();
    sequence.Complete(withCallbacks);
    EXPECT_EQ(value_, 7);
    EXPECT_EQ(notes_, withCallbacks ? "abc" : "a");
  }
}

TEST_F(Tweens, HandlersMayEndTheirOwnSequenceAndStartTheNext) {
  SerialDisposable slot;
  Sequence sequence = TweenSequence(slot);
  sequence
      .AppendCallback([&] {
        notes_ += "a";
        // Taking the slot ends the sequence whose callback is still running; because of
        // CompleteOnDispose its "b" is still noted. The tween to 3 gives way to the one to 4 in
        // the same manner.
        Count(slot, 3, 0).OnComplete([&] { Count(slot, 4, 0); });
      })
      .AppendCallback(Note("b"))
      .CompleteOnDispose();
  RunFrames(3);
  EXPECT_EQ(notes_, "ab");
  EXPECT_EQ(value_, 4);
  EXPECT_FALSE(slot.IsRunning());
}

TEST_F(Tweens, ADestroyedNodeOrAFailingSetterKillsTheTween) {
  const EngineErrors errors;
  const Tween moving = TweenMove(owner_, node_, {5, 5}, 1).OnComplete(Note("c"));
  const Tween failing = TweenValue(owner_, 0, 1, 1, [](double) { throw ArgumentError("broken"); });
  node_.Destroy();
  RunSeconds(2);
  EXPECT_FALSE(moving.IsActive() || failing.IsActive());
  EXPECT_EQ(notes_, "");
  // One message for two seconds of frames: the setter is not called again after its first throw.
  EXPECT_EQ(errors.Messages.size(), 1u);
}

TEST_F(Tweens, TheyStandWhileGameTimeStands) {
  FrameLoop::SetTimeScale(0);
  TweenMoveX(owner_, node_, 10, 1);
  RunSeconds(1);
  EXPECT_EQ(node_.Position().X, 0);
}

TEST_F(Tweens, PunchAndShakeComeBackToRest) {
  // A place other than the origin tells a return to the start from a reset to zero.
  node_.SetPosition({3, 4});
  TweenPunchScale(owner_, node_, 0.5f, 1, {.Vibrato = 0});
  TweenShakePosition(owner_, node_, 20, 1);
  RunSeconds(0.5);
  EXPECT_NEAR(node_.Scale().X, 1.5, 1e-3);
  EXPECT_NE(node_.Position(), (Vec2{3, 4}));
  RunSeconds(0.5);
  EXPECT_EQ(node_.Scale(), (Vec2{1, 1}));
  EXPECT_EQ(node_.Position(), (Vec2{3, 4}));
}

}  // namespace
}  // namespace lw
