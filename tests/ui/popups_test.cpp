/*
 * Drives the running game through short play scripts and checks what is laid over it: banners,
 * alerts, the quit question, the fade, feature popups, tooltips and tutorial arrows. A test
 * publishes an event or resolves a service, then lets a script wait, tap and look for text. The
 * outcome is read from counters that the callbacks raise, from the number of open panels and from
 * nodes on the stage. PromotionalPopup works the same way but also reads the analytics events that
 * arrived, because its popups belong to a purchase funnel.
 */
#include "analytics/purchase_interaction.h"
#include "engine/runtime/app_events.h"
#include "engine/scene/stage.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "framework/panels/open_panel_count.h"
#include "support/analytics_test.h"
#include "support/game_test.h"
#include "ui/popups/feature_popups.h"
#include "ui/popups/screen_fading.h"
#include "ui/popups/tooltip.h"
#include "ui/popups/tutorial_arrows.h"

namespace lw {
namespace {

class Popups : public GameTest {
 protected:
  // Each test starts from a game that is ready and has run for one more second.
  void SetUp() override { Play("ready\nwait 1"); }

  bool IsAskingToQuit() { return Resolve<IOpenPanelCountService>().ConfirmQuitPanelActive(); }

  // A button in the middle of the screen, in front of the game.
  static Button& AddProbe() {
    // The canvas is raised to the popup layer, which is what puts the button before the game's own
    // nodes.
    Node& canvas = BuildTemplate("ui/tap_marker", Stage::Get().CreateScene("Test"));
    canvas.SetLayer(Layer::Popup);
    Node& probe = BuildTemplate("parts/round_button", canvas);
    // Scripts tap the button by this name. A second call adds another node with the same name, so
    // a test with two probes has to work with the returned references.
    probe.SetName("Probe");
    return *probe.Get<Button>();
  }
};

TEST_F(Popups, ALaterBannerReplacesTheEarlierAndNeverCountsAsAPanel) {
  // The alert stays open throughout both banners, so the count of one further down is the alert's
  // alone.
  GlobalBus().Publish(AlertEvent{"Headline", "An alert"});
  GlobalBus().Publish(OpenTextBannerEvent{"First"});
  Play("wait 2\nsee \"First\"");
  GlobalBus().Publish(OpenTextBannerEvent{"Second"});
  // Two seconds after the second banner is published the first is gone and the second still
  // stands. One more second ends that one too, so it lasts between two and three seconds.
  Play("wait 2\nno \"First\"\nsee \"Second\"\nwait 1\nno \"Second\"");
  EXPECT_EQ(OpenPanels(), 1);
  Play("see \"An alert\"\ntap Ok\nwait 0.5\nno \"An alert\"");
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(Popups, TheQuitQuestionIsOverHoweverItEnds) {
  Play("back\nwait 0.5");
  EXPECT_TRUE(IsAskingToQuit());
  // The same key that opened the question also dismisses it.
  Play("back\nwait 0.5");
  EXPECT_FALSE(IsAskingToQuit());

  Play("back\nwait 0.5");
  // The reload is requested while the question is open, and back is pressed once more before the
  // game is ready again. Neither may leave the question active or a panel counted.
  GlobalBus().Publish<ReloadGameSceneEvent>();
  Play("back\nready");
  EXPECT_FALSE(IsAskingToQuit());
  EXPECT_EQ(OpenPanels(), 0);

  // The question must still open after the reload, and only this answer leads to a quit request.
  Play("back\nwait 0.5\ntap ConfirmQuit");
  EXPECT_TRUE(AppEvents::Get().IsQuitRequested());
}

TEST_F(Popups, AFadeRefusesASecondAndSurvivesAReload) {
  auto& fading = Resolve<IScreenFadingService>();
  std::string swaps;
  // The script has to announce the error before the refused second fade logs it.
  Play("expect-error \"Fading animation is already in progress\"");
  // The callback runs at the moment of the swap and notes whether the veil is fully opaque then.
  // Any other alpha would let the player see the change and give "visible" instead.
  fading.FadeOutFadeIn([&] { swaps += Stage::Get().Find("Veil")->Alpha() == 1 ? "black " : "visible "; });
  fading.FadeOutFadeIn([&] { swaps += "second "; });
  Play("wait 0.5");
  EXPECT_EQ(swaps, "black ");

  // This time the callback reloads the scene, so the reload falls in the middle of a fade.
  // Afterwards neither the animating flag nor the veil node may remain.
  fading.FadeOutFadeIn([] { GlobalBus().Publish<ReloadGameSceneEvent>(); });
  Play("wait 0.25\nready");
  EXPECT_FALSE(fading.FadeAnimating().Value());
  EXPECT_FALSE(Stage::Get().Find("Veil"));
}

TEST_F(Popups, AFeaturePopupRunsItsActionOnlyFromItsButton) {
  int clicks = 0;
  auto& simple = Resolve<IViewContextFactory<SimpleInterstitialPanelInstaller>>();
  // With AutoCloseOnClick off, the action runs and the popup stays, so its text is still seen half
  // a second after the tap.
  SubContext kept = simple.Create(SimpleInterstitialVto{.Header = "Come back",
                                                        .Description = "Pitch",
                                                        .OnClickAction = [&clicks] { ++clicks; },
                                                        .AutoCloseOnClick = false});
  Play("wait 0.5\nsee \"Come back\"\ntap ContextButton\nwait 0.5\nsee \"Pitch\"");
  EXPECT_EQ(clicks, 1);
  Play("tap btn_close\nwait 0.5\nno \"Pitch\"");
  // AutoCloseOnClick keeps its default here, and one tap both runs the action and closes the
  // popup. The total of two also shows that closing the first popup by btn_close ran nothing.
  SubContext closing =
      simple.Create(SimpleInterstitialVto{.Header = "Again", .OnClickAction = [&clicks] { ++clicks; }});
  Play("wait 0.5\ntap ContextButton\nwait 0.5\nno \"Again\"");
  EXPECT_EQ(clicks, 2);

  int ends = 0;
  auto& question = Resolve<IViewContextFactory<PreamtureEndConfirmationInstaller>>();
  // This question is dismissed with the back key and the next one is confirmed, so the single end
  // counted below can only come from the confirm button.
  SubContext dismissed = question.Create(PrematureEndConfirmationVto{"Sure?", "End it", [&ends] { ++ends; }});
  Play("wait 0.5\nsee \"Sure?\"\nback\nwait 0.5\nno \"Sure?\"");
  SubContext confirmed = question.Create(PrematureEndConfirmationVto{"Really?", "End it", [&ends] { ++ends; }});
  Play("wait 0.5\ntap ConfirmButton\nwait 0.5\nno \"Really?\"");
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(OpenPanels(), 0);
}

class PromotionalPopup : public AnalyticsGameTest {
 protected:
  void SetUp() override { Play("ready\nwait 1"); }

  // Starts a funnel before it creates the popup, so that the popup finds a recording under way
  // that closing it can end. Tests that never press the play button leave the callback empty.
  SubContext Open(const ReactiveProperty<std::int64_t>& secondsLeft, Callback<void()> play = {}) {
    auto& funnel = Resolve<IPurchaseInteractionTrackingService>();
    funnel.StartRecording(InteractionAccessPoint::Interstitial,
                          funnel.DataGenerator().SuperCashFeatureInteractionData(SuperCashInteractionType::LuckyWheel));
    return Resolve<IViewContextFactory<GenericInterstitialPanelInstaller>>().Create(
        GenericInterstitialVto{.Header = "Wheel of Ore",
                               .OneLiner = "Spin it",
                               .SecondsRemainingToEnd = secondsLeft,
                               .OnClickAction = std::move(play),
                               .FeatureType = SuperCashInteractionType::LuckyWheel});
  }
  // The path picks the interaction point at index 1 of the event, which reads InterstitialClose
  // when the popup was closed.
  Names FunnelEnds() { return Arrived("PurchaseInteractionEvent", "/InteractionPoints/1/InteractionPoint"); }
};

// Closing the popup ends the funnel that the feature began with it; playing carries it on into the feature.
TEST_F(PromotionalPopup, OnlyClosingItEndsTheFeaturesFunnel) {
  // 3700 seconds are one hour, one minute and 40 seconds. The popup shows "1h 1m" and drops the
  // seconds.
  const ReactiveProperty<std::int64_t> secondsLeft(3700);
  SubContext dismissed = Open(secondsLeft);
  Play("wait 0.5\nsee \"Wheel of Ore\"\nsee \"1h 1m\"\nback\nwait 0.5\nno \"Wheel of Ore\"");
  EXPECT_EQ(FunnelEnds(), Names{"InterstitialClose"});

  int plays = 0;
  SubContext played = Open(secondsLeft, [&plays] { ++plays; });
  Play("wait 0.5\ntap PlayButton\nwait 0.5\nno \"Wheel of Ore\"");
  EXPECT_EQ(plays, 1);
  // This is still the one entry left by the dismissed popup, so pressing play has sent no end.
  EXPECT_EQ(FunnelEnds(), Names{"InterstitialClose"});
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(PromotionalPopup, ClosesWhenItsFeatureRunsOut) {
  ReactiveProperty<std::int64_t> secondsLeft(2);
  SubContext popup = Open(secondsLeft);
  Play("wait 0.5\nsee \"Spin it\"");
  // Reaching zero closes the open popup without any press.
  secondsLeft.Set(0);
  Play("wait 0.5\nno \"Spin it\"");
  // A popup whose time is already over when it is created must not stay either.
  const ReactiveProperty<std::int64_t> over(0);
  SubContext late = Open(over);
  Play("wait 0.5\nno \"Spin it\"");
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(Popups, ATooltipStaysUntilAPressOrItsTime) {
  AddTooltip(GameLevel(), AddProbe(), {.Text = "A hint"}, Resolve<IViewContextFactory<TooltipPanelInstaller>>());
  // The hint still stands 3.5 seconds after the tap and is gone a second later.
  Play("tap Probe\nwait 3.5\nsee \"A hint\"\nwait 1\nno \"A hint\"");
  // Here a press away from the button closes the hint after about one second, well before its
  // time.
  Play("tap Probe\nwait 1\nsee \"A hint\"\ntap 270 5\nwait 0.5\nno \"A hint\"");
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(Popups, ANodeHasOneArrowWhileItIsWanted) {
  Node& probe = AddProbe().GetNode();
  const Subject<bool> wanted;
  CompositeDisposable step;
  Resolve<ITutorialArrows>().PointWhile(step, wanted, probe, ArrowPriority::Feature);
  // The repeated true must not add a second arrow, false takes the arrow away, and the last true
  // brings it back.
  for (const bool want : {true, true, false, true}) {
    wanted.OnNext(want);
    EXPECT_EQ(probe.GetAllInChildren<TutorialArrowView>().size(), want ? 1u : 0u);
  }
  // The last value was true, so the arrow goes because the step is disposed of and not because it
  // is no longer wanted.
  step.Dispose();
  EXPECT_TRUE(probe.GetAllInChildren<TutorialArrowView>().empty());
}

// The arrows drawn anywhere in the game, the first mine's own among them.
std::vector<const TutorialArrowMark*> ShownArrows() {
  std::vector<const TutorialArrowMark*> shown;
  for (const Node* scene : Stage::Get().Scenes()) {
    for (const TutorialArrowMark* mark : scene->GetAllInChildren<TutorialArrowMark>()) {
      // Stopped or hidden marks are left out, so the size of the result is the number of arrows on
      // show.
      if (mark->IsRunning() && mark->IsShown()) shown.push_back(mark);
    }
  }
  return shown;
}

TEST_F(Popups, OneArrowShowsTheMostUrgentBesideItsTargetAndTheNextWhenItGoes) {
  Node& earlier = AddProbe().GetNode();
  Node& later = AddProbe().GetNode();
  // Both probes are built alike, so they are moved apart to keep one from covering the other.
  earlier.SetPosition({-150, 200});
  later.SetPosition({150, -200});
  ITutorialArrows& arrows = Resolve<ITutorialArrows>();
  CompositeDisposable earlierStep;
  CompositeDisposable laterStep;
  arrows.Point(earlierStep, earlier, ArrowPriority::Step, ArrowSide::Below);
  arrows.Point(laterStep, later, ArrowPriority::Step, ArrowSide::Right);
  // Asked for last, but less urgent than the steps.
  CompositeDisposable reminding;
  arrows.Point(reminding, earlier, ArrowPriority::Reminder);
  Play("wait 0.2");
  // Of the most urgent, the one asked for last; and it stands beside its target, not over it.
  ASSERT_EQ(ShownArrows().size(), 1u);
  EXPECT_TRUE(ShownArrows().front()->GetNode().IsWithin(later));
  EXPECT_FALSE(ShownArrows().front()->GetNode().ScreenRect().Overlaps(later.ScreenRect()));

  // A newer step takes over, and the one before comes back when both it and the step after it go.
  CompositeDisposable urgent;
  arrows.Point(urgent, earlier, ArrowPriority::Step, ArrowSide::Above);
  Play("wait 0.2");
  ASSERT_EQ(ShownArrows().size(), 1u);
  EXPECT_TRUE(ShownArrows().front()->GetNode().IsWithin(earlier));
  urgent.Dispose();
  laterStep.Dispose();
  // The reminder points at the same node as the first step. With it gone too, an arrow on that
  // node can only come from earlierStep.
  reminding.Dispose();
  Play("wait 0.2");
  ASSERT_EQ(ShownArrows().size(), 1u);
  EXPECT_TRUE(ShownArrows().front()->GetNode().IsWithin(earlier));
  EXPECT_FALSE(ShownArrows().front()->GetNode().ScreenRect().Overlaps(earlier.ScreenRect()));

  // A target that goes takes its arrow along; what the mine asks for may show instead.
  earlier.SetActive(false);
  Play("wait 0.2");
  EXPECT_LE(ShownArrows().size(), 1u);
  for (const TutorialArrowMark* mark : ShownArrows()) EXPECT_FALSE(mark->GetNode().IsWithin(earlier));
}

}  // namespace
}  // namespace lw
