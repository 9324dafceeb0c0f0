/*
 * Checks buttons, bars, tabs and animated parts by building them from markup or templates,
 * pressing them with the shared pointer and letting time run. Results are read from node areas,
 * sprite names and the sounds heard. Heard empties its record, so each call covers only what was
 * played since the one before. PressAndHold binds a command to a hold button, and HeldButton
 * repeats one test on it for several ways of ending a hold.
 */
#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"
#include "support/recorder.h"
#include "toolkit_fixture.h"
#include "ui/widgets/force_touch.h"
#include "ui/widgets/level_button_view.h"
#include "ui/widgets/looping_effects.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/skeletal_animator.h"
#include "ui/widgets/tab_group.h"

namespace lw {
namespace {

using Widgets = ToolkitFixture;

TEST_F(Widgets, EveryPartBuilds) {
  // Made before the templates, so that errors raised while building are gathered along with those
  // of the first frames.
  EngineErrors errors;
  for (const std::string& name : TemplateLibrary::TemplateNames()) {
    if (name.starts_with("parts/")) BuildTemplate(name, canvas_);
  }
  RunFrames();
  EXPECT_EQ(errors.Messages, Clips{});
}

TEST_F(Widgets, AButtonSwellsAboutItsCentreAndComesBack) {
  Show(R"(<VtlButton name="B" style="button-green" anchor="top-left" pos="100 -100"/>)");
  // Measured before the press, as the reference for both the swelling and the return.
  const Rect resting = AreaOf("B");
  Pointer::Get().Press(resting.Center());
  RunSeconds(0.2);
  EXPECT_LT(AreaOf("B").Min.X, resting.Min.X);
  EXPECT_NEAR((AreaOf("B").Center() - resting.Center()).Length(), 0, 0.01);

  Pointer::Get().Release(resting.Center());
  RunSeconds(0.2);
  EXPECT_NEAR((AreaOf("B").Min - resting.Min).Length(), 0, 0.01);
  EXPECT_EQ(Heard(), Clips{"sfx/button_general"});
}

TEST_F(Widgets, StaggeredEffectsStartOneAfterTheOther) {
  Show(
      R"(<Node><Node name="First" size="40" tween-scale="1.5 2 0"/><Node name="Later" size="40" tween-scale="1.5 2 0"/></Node>)");
  // Ten steps of 33 ms delay the second node by 330 ms. It is still at rest after 0.2 seconds and
  // has been growing for about 0.17 seconds when the test looks again at 0.5.
  StaggerLoopingEffects(*canvas_.Find("Later"), 10);
  RunSeconds(0.2);
  EXPECT_GT(canvas_.Find("First")->Scale().X, 1.01f);
  EXPECT_EQ(canvas_.Find("Later")->Scale().X, 1) << "it waits ten steps of 33 ms";
  RunSeconds(0.3);
  EXPECT_GT(canvas_.Find("Later")->Scale().X, 1.01f);
}

TEST_F(Widgets, ADisabledButtonIsGreyAndRefusesAudibly) {
  Show(R"(<VtlButton name="B" style="button-green"/>)");
  auto& button = The<VtlButton>("B");
  // A refused tap is reported too: the recorded value tells whether the button was interactable,
  // which gives false for the first tap and true for the second.
  Recorder clicks(button.OnClickInteractable());
  button.SetInteractable(false);
  Tap(Middle);
  EXPECT_EQ(The<Image>("B").GetSprite().Name(), "ui/button_disabled");
  EXPECT_EQ(Heard(), Clips{"sfx/button_unclickable"});

  button.SetInteractable(true);
  Tap(Middle);
  EXPECT_EQ(The<Image>("B").GetSprite().Name(), "ui/button_green");
  EXPECT_EQ(clicks.Values, (std::vector{false, true}));
}

TEST_F(Widgets, TheLevelButtonShowsAnArrowFromOneTenAndFifty) {
  auto& view = Instantiate<LevelButtonView>("parts/level_button", canvas_);
  // Each threshold is tried from both sides: 9 still shows one arrow and 10 shows two, 49 still
  // shows two and 50 shows three.
  for (const auto& [affordable, arrows] : {std::pair{0, 0}, {1, 1}, {9, 1}, {10, 2}, {49, 2}, {50, 3}}) {
    view.SetNumberOfAffordableLevelUpgrades(affordable);
    // Counts the arrow and its siblings by their own active flag, so a hidden parent would not
    // change the number.
    EXPECT_EQ(std::ranges::count_if(canvas_.Find("UpgradeArrowOne")->Parent()->Children(), &Node::IsActiveSelf),
              arrows);
  }
}

TEST_F(Widgets, AProgressBarStaysWithinItsTrack) {
  Show(R"(<Include template="parts/progress_bar" name="Bar" width="220"/>)");
  // Half progress gives 114, the middle of a span from 14 to 214. A progress of 7 is held at the
  // full 214, which stays inside the bar's 220.
  for (const auto& [progress, width] : {std::pair{0.5, 114.0f}, {7, 214}}) {
    The<ProgressBar>("Bar").SetProgress(progress);
    EXPECT_FLOAT_EQ(canvas_.Find("Fill")->Size().X, width);
  }
  // Progress that is not a number hides the fill altogether.
  The<ProgressBar>("Bar").SetProgress(std::nan(""));
  EXPECT_FALSE(canvas_.Find("Fill")->IsActiveInHierarchy());
}

TEST_F(Widgets, ATapSelectsItsTabAlone) {
  Show(R"(<Row name="Tabs" tabs="true" size="300 48">
            <Include template="parts/tab" name="A"/><Include template="parts/tab" name="B"/></Row>)");
  Tap(AreaOf("B").Center());
  // The second tap hits the tab that is already selected and must not make another sound.
  Tap(AreaOf("B").Center());
  EXPECT_EQ(The<TabGroup>("Tabs").Selected().Value(), 1);
  EXPECT_FALSE(canvas_.Find("A/On")->IsActiveSelf());
  EXPECT_TRUE(canvas_.Find("B/On")->IsActiveSelf());
  EXPECT_EQ(Heard(), Clips{"sfx/change_tab"});
}

TEST_F(Widgets, ACharacterKeepsItsClipWhenAskedForAnUnknownOne) {
  auto& animator = Show(R"(<Character rig="miner"/>)").Add<SkeletalAnimator>();
  animator.Play("Walk");
  // The rig has no clip of this name, and asking for it leaves the walk running.
  animator.Play("Wlak");
  EXPECT_EQ(animator.GetCharacter().CurrentClip(), "Walk");
}

// Keeps one command bound to one hold button and counts its runs. The members are initialised in
// the order they are declared, so the button and the affordable flag must stay above the command
// and the binding that use them.
class PressAndHold : public ToolkitFixture {
 protected:
  PressAndHold() {
    command_.Subscribe(owner_, [this] { ++runs_; });
  }

  // Counts only the runs within this span of time, and discards whatever was counted before.
  int RunsIn(double seconds) {
    runs_ = 0;
    RunSeconds(seconds);
    return runs_;
  }

  int runs_ = 0;
  ForceTouchButton& button_ = *Show(R"(<Include template="parts/hold_button"/>)").Get<ForceTouchButton>();
  ReactiveProperty<bool> affordable_{true};
  HapticReactiveForceTouchCommand command_{owner_, affordable_};
  Disposable binding_ = command_.BindTo(owner_, button_);
};

TEST_F(PressAndHold, ATapRunsOnceAndAHoldSpeedsUp) {
  Tap(Middle);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(Heard(), Clips{"sfx/button_general"});

  Pointer::Get().Press(Middle);
  // A hold does nothing for the first 0.28 seconds. It then runs about 6 times in half a second,
  // and a second later at least 14 times in half a second, more than twice as fast.
  EXPECT_EQ(RunsIn(0.28), 0);
  EXPECT_NEAR(RunsIn(0.5), 6, 1);
  RunSeconds(1);
  EXPECT_GE(RunsIn(0.5), 14);

  // Cleared before the release, so that any run counted from here on belongs to the release.
  runs_ = 0;
  Pointer::Get().Release(Middle);
  RunSeconds(1);
  EXPECT_EQ(runs_, 0) << "the release of a hold is no click";
}

TEST_F(PressAndHold, ARefusedPressOnlySaysSo) {
  Recorder refusals(button_.OnPointerUpAsNonInteractable());
  affordable_.Set(false);
  Tap(Middle);
  EXPECT_EQ(refusals.Values.size(), 1u);
  EXPECT_EQ(Heard(), Clips{"sfx/button_unclickable"});

  // The press begins while the command is refused. Becoming affordable during the hold must not
  // start the repeats, nor may the release count as a click.
  Pointer::Get().Press(Middle);
  affordable_.Set(true);
  RunSeconds(1);
  Pointer::Get().Release(Middle);
  EXPECT_EQ(runs_, 0);
}

// Ways in which a hold can end other than by lifting the finger.
enum class HoldEnding { SlideOff, Unaffordable, Hide, Destroy, Unbind, DisposeCommand };
class HeldButton : public PressAndHold, public testing::WithParamInterface<HoldEnding> {};

TEST_P(HeldButton, StopsRepeating) {
  Pointer::Get().Press(Middle);
  // Makes sure that the button was repeating at all, as the silence checked below would otherwise
  // prove nothing.
  ASSERT_GT(RunsIn(1), 0);
  switch (GetParam()) {
    case HoldEnding::SlideOff: Pointer::Get().Move({5, 5}); break;
    case HoldEnding::Unaffordable: affordable_.Set(false); break;
    case HoldEnding::Hide: button_.GetNode().SetActive(false); break;
    // The button goes with its node, so nothing after the switch may use button_.
    case HoldEnding::Destroy: button_.GetNode().Destroy(); break;
    case HoldEnding::Unbind: binding_.Dispose(); break;
    case HoldEnding::DisposeCommand: command_.Dispose(); break;
  }
  // The frames let the ending take effect, and Heard drops the sounds made up to then. The checks
  // below thus see only the second that follows.
  RunFrames();
  Heard();
  EXPECT_EQ(RunsIn(1), 0);
  EXPECT_EQ(Heard(), Clips{});
}
// A new way of ending a hold needs an entry here and a case in the switch, or it goes untested.
INSTANTIATE_TEST_SUITE_P(, HeldButton,
                         testing::Values(HoldEnding::SlideOff, HoldEnding::Unaffordable, HoldEnding::Hide,
                                         HoldEnding::Destroy, HoldEnding::Unbind, HoldEnding::DisposeCommand));

}  // namespace
}  // namespace lw
