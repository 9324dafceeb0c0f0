/*
 * Runs panels together with the services that count them, close them on the back key and queue
 * requests to open them. The services live in a project container, and panels and tests reach them
 * through global events, app events or the container. Since popping and queue delays take time,
 * most checks come after a stretch of simulated seconds.
 */
#include "engine/container/container.h"
#include "engine/runtime/app_events.h"
#include "framework/contexts/level.h"
#include "framework/events/ui_events.h"
#include "framework/panels/panel_controller.h"
#include "framework/scenes/game_state.h"
#include "toolkit_fixture.h"
#include "ui/panels/back_button_service.h"
#include "ui/panels/open_panel_count_service.h"
#include "ui/panels/panel_queue_service.h"

namespace lw {
namespace {

class Panels : public ToolkitFixture {
 protected:
  Panels() {
    RequestNewDisposer(project_, DisposerType::Project);
    project_.BindSingle<GameStateService>();
    project_.BindSingle<OpenPanelCountService>();
    project_.BindSingle<BackButtonService>();
    project_.BindSingle<PanelQueueService>();
    StartLevel(project_);
    // SetState resolves from project_, so it has to follow the bindings. Tests start in
    // Initialized because the queue grants nothing while the game scene is being prepared.
    SetState(GameState::Initialized);
  }

  void SetState(GameState state) { project_.Resolve<IGameStateUpdater>().SetCurrentState(state); }
  IOpenPanelCountService& Counts() { return project_.Resolve<IOpenPanelCountService>(); }

  // The attributes are pasted into the tag as they are, so they must be well-formed name="value"
  // pairs. Panels here do not close one another, which lets a test stack several.
  PanelController<PanelView>& Open(const std::string& attributes = {}) {
    Node& root = Show(R"(<Include template="parts/panel" data-closes-others="false" )" + attributes + "/>");
    auto& controller = Make<PanelController<PanelView>>(owner_, root.Add<PanelView>(), owner_);
    controller.OpenPanel();
    return controller;
  }

  // The half second lets a panel finish popping out, as it still counts as visible until then.
  static void PressBack() {
    AppEvents::Get().RaiseBackKey();
    RunSeconds(0.5);
  }

  // Appends the name to granted_ when its turn comes. Dropping the returned handle keeps the
  // request; disposing of it withdraws the request.
  Disposable Queue(char name, PanelQueuePriority priority, float delay) {
    return project_.Resolve<IPanelQueueService>()
        .OnPanelOpenOpportunity(priority, delay)
        .Subscribe(owner_, [this, name] { granted_ += name; });
  }

  Container project_;
  std::string granted_;
};

TEST_F(Panels, APanelPopsInAndOutWithItsSounds) {
  auto& panel = Open(R"(open-sound="button_menu")");
  Node& body = panel.Panel().PanelParent();
  // The second round shows that a reopened panel starts small again and repeats both sounds.
  for (int round = 0; round < 2; ++round) {
    EXPECT_LT(body.Scale().X, 1);
    RunSeconds(0.5);
    EXPECT_EQ(body.Scale().X, 1);

    Tap(AreaOf("btn_close").Center());
    EXPECT_TRUE(panel.IsVisible());
    RunSeconds(0.5);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_EQ(Heard(), (Clips{"sfx/button_menu", "sfx/close_panel"}));
    panel.OpenPanel();
  }
}

TEST_F(Panels, CountsFollowTheEventsAndStopAtZero) {
  auto& small = Open();
  auto& full = Open(R"(size="fullscreen")");
  EXPECT_EQ(Counts().OpenPanelCount().Value(), 2);
  EXPECT_EQ(Counts().FullscreenOpenPanelCount().Value(), 1);

  small.ClosePanel();
  EXPECT_EQ(Counts().FullscreenOpenPanelCount().Value(), 1);
  full.ClosePanel();
  // A second close event for the same panel must leave both counts at 0 and not take them to -1.
  GlobalBus().Publish(ClosePanelEvent{&full.Panel()});
  EXPECT_EQ(Counts().OpenPanelCount().Value(), 0);
  EXPECT_EQ(Counts().FullscreenOpenPanelCount().Value(), 0);
}

TEST_F(Panels, TheBackKeyClosesTheLatestPanelAndThenAsksToQuit) {
  auto& first = Open();
  auto& second = Open();
  auto& third = Open();
  // Closed out of turn, so the back key has to go from the third panel straight to the first.
  second.ClosePanel();

  GlobalBus().Publish(ToggleLoadingScreenEvent{true});
  PressBack();
  EXPECT_TRUE(third.IsVisible());
  GlobalBus().Publish(ToggleLoadingScreenEvent{false});

  PressBack();
  EXPECT_FALSE(third.IsVisible());
  EXPECT_TRUE(first.IsVisible());
  PressBack();
  EXPECT_FALSE(first.IsVisible());
  // One press does one thing: the press that closes the last panel does not also ask to quit.
  EXPECT_FALSE(Counts().ConfirmQuitPanelActive());
  PressBack();
  EXPECT_TRUE(Counts().ConfirmQuitPanelActive());
}

TEST_F(Panels, TheQueueGoesByPriorityThenArrivalOnceTheGameIsPlayable) {
  SetState(GameState::PreparingGameScene);
  Queue('a', PanelQueuePriority::Random, 0);
  Queue('b', PanelQueuePriority::Random, 0);
  Queue('c', PanelQueuePriority::LuckyDraw, 0);
  RunSeconds(1);
  EXPECT_EQ(granted_, "");
  SetState(GameState::Initialized);
  RunSeconds(1);
  // The lucky draw comes first although it arrived last; a and b share a priority and keep their
  // order.
  EXPECT_EQ(granted_, "cab");
}

TEST_F(Panels, OnlyAChangeOfItsHeadRestartsTheQueuesDelay) {
  Queue('a', PanelQueuePriority::Random, 1);
  RunSeconds(0.6);
  // x queues behind a, so a stays at the head and its 1 second runs out after 0.6 + 0.6.
  Queue('x', PanelQueuePriority::Random, 0).Dispose();
  RunSeconds(0.6);
  EXPECT_EQ(granted_, "a");

  Queue('b', PanelQueuePriority::Random, 1);
  RunSeconds(0.6);
  // y takes the head for a moment, so b starts its second anew: 0.6 is too short, and 1.2 is
  // enough.
  Queue('y', PanelQueuePriority::LuckyDraw, 0).Dispose();
  RunSeconds(0.6);
  EXPECT_EQ(granted_, "a");
  RunSeconds(0.6);
  EXPECT_EQ(granted_, "ab");
}

TEST_F(Panels, TheQueueWaitsForAGrantedPopupAndThenItsFullDelay) {
  auto& popup = Open();
  project_.Resolve<IPanelQueueService>()
      .OnPanelOpenOpportunity(PanelQueuePriority::LuckyDraw, 0)
      .Subscribe(owner_, [&] { popup.OpenPanel(); });
  Queue('a', PanelQueuePriority::Random, 1);
  // Closing the popup frees the queue, whose first grant opens it again. That holds a back for the
  // whole 3 seconds, well beyond its own delay of 1.
  popup.ClosePanel();
  RunSeconds(3);
  EXPECT_TRUE(popup.IsVisible());

  popup.ClosePanel();
  RunSeconds(0.9);
  EXPECT_EQ(granted_, "");
  RunSeconds(0.2);
  EXPECT_EQ(granted_, "a");
}

}  // namespace
}  // namespace lw
