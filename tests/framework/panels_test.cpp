#include "engine/scene/stage.h"
#include "engine/ui/template_library.h"
#include "framework/contexts/level.h"
#include "framework/events/game_events.h"
#include "framework/views/view_bindings.h"
#include "support/test_support.h"

namespace lw {
namespace {

struct NoteView : PanelView, IPooledView {
  void ResetView() override { ++Resets; }
  int Resets = 0;
  int Shown = 0;
  int Closings = 0;
};

struct FootnoteView : PanelView {
  std::vector<std::type_index> ParentViewTypes() const override { return {typeid(NoteView)}; }
};

struct OpenNoteCommand {
  int Number = 0;
};

struct NoteController {
  LW_INJECT(NoteController(NoteView& view, const OpenNoteCommand& command, IDisposer& disposer)) {
    view.Shown = command.Number;
    CloseOnBackButton(disposer, view);
  }
};

struct NoteInstaller : UiViewInstaller<NoteView> {
  using Arguments = TypeList<OpenNoteCommand>;
  void Install(Container& context) override { context.Create<NoteController>(); }
};

struct SlowAnimation : Component, IPanelAnimation {
  void PlayOpenAnimation(Node&, Image*) override {}
  void PlayCloseAnimation(Node&, Image*, Action onComplete, Node*) override { Finish = onComplete; }
  Action Finish;
};

class Panels : public testing::Test {
 protected:
  Panels() {
    TemplateLibrary::Get().DefineTemplate("note", R"(<Canvas><Node name="panel"/></Canvas>)");
    bus.OnEvent<OpenPanelEvent>().Subscribe(disposer, [this](const OpenPanelEvent& event) {
      events += '+';
      opened = event.OpeningPanel;
    });
    bus.OnEvent<ClosePanelEvent>().Subscribe(disposer, [this] { events += '-'; });
    BindViewContext<NoteView, NoteInstaller>(project, "note");
  }

  template <class TView>
  auto& LazyPanel() {
    return Make<LegacyLazyPanelController<TView>>(
        disposer, [this]() -> TView& { return CreateView<TView>(project, "note", SceneOf(project)); });
  }

  std::string events;
  BasePanelView* opened = nullptr;
  Container project;
  IDisposer& disposer = RequestNewDisposer(project, DisposerType::Project);
  IEventBus& bus = GlobalBus();
};

TEST_F(Panels, AnOpeningPanelClosesAllButItsParentsAndLiesInFront) {
  auto& note = LazyPanel<NoteView>();
  auto& footnote = LazyPanel<FootnoteView>();
  auto& other = LazyPanel<PanelView>();
  note.OpenPanel();
  note.OpenPanel();
  EXPECT_FALSE(footnote.IsInitialized().Value());
  footnote.OpenPanel();
  EXPECT_EQ(events, "++");
  EXPECT_GT(footnote.Panel().GetNode().Order(), note.Panel().GetNode().Order());

  other.OpenPanel();
  EXPECT_EQ(events, "+++--");
  EXPECT_FALSE(note.IsVisible());

  note.Panel().ShouldCloseOtherPanelsWhenOpen = false;
  note.OpenPanel();
  EXPECT_TRUE(other.IsVisible());
}

TEST_F(Panels, TheBackKeyClosesAtTheEndOfTheAnimation) {
  auto& note = LazyPanel<NoteView>();
  auto& animation = note.Panel().GetNode().Add<SlowAnimation>();
  note.OpenPanel();
  note.Panel().BackButtonCallback.Execute();
  EXPECT_TRUE(note.IsVisible());
  animation.Finish();
  animation.Finish();
  EXPECT_EQ(events, "+-");
}

// Counts what it tied to the view, and the views that it made.
struct CountingController final : LazyPanelController<NoteView> {
  CountingController(ViewMaker<NoteView> make, IDisposer& owner, Subject<>& ticks)
      : LazyPanelController(std::move(make), owner, ClosedView::Released), Ticks(ticks) {}

  void InitializeView() override {
    ++Made;
    NoteView& view = Panel();
    view.Shown = Made;
    Ticks.Subscribe(ViewDisposer(), [&view] { ++view.Closings; });
  }

  Subject<>& Ticks;
  int Made = 0;
};

TEST_F(Panels, AClosedPanelLetsGoOfItsViewOnTheNextFrameAndMakesItAfresh) {
  Subject<> ticks;
  auto& panel = Make<CountingController>(
      disposer, [this]() -> NoteView& { return CreateView<NoteView>(project, "note", SceneOf(project)); }, disposer,
      ticks);
  panel.OpenPanel();
  Handle<NoteView> first = panel.Panel();
  panel.ClosePanel();
  // Opened again before the next frame, it keeps its view.
  panel.OpenPanel();
  RunFrames();
  EXPECT_TRUE(first);
  panel.ClosePanel();
  EXPECT_TRUE(first);
  RunFrames();
  EXPECT_FALSE(first);
  EXPECT_FALSE(panel.IsInitialized().Value());
  EXPECT_TRUE(Stage::Get().TakeLetGoOfUnshownPictures());
  // Asking whether it shows, or closing it, makes no view.
  EXPECT_FALSE(panel.IsVisible());
  panel.ClosePanel();
  EXPECT_FALSE(panel.IsInitialized().Value());
  EXPECT_EQ(panel.Made, 1);
  // Nothing that was tied to the old view reaches it, and the new one is made and watched as the first was.
  ticks.OnNext();
  panel.OpenPanel();
  EXPECT_EQ(panel.Made, 2);
  EXPECT_EQ(panel.Panel().Shown, 2);
  ticks.OnNext();
  EXPECT_EQ(panel.Panel().Closings, 1);
  panel.Panel().BackButtonCallback.Execute();
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_EQ(events, "+-+-+-");
  // A panel that keeps its view keeps it closed.
  auto& kept = LazyPanel<NoteView>();
  kept.OpenPanel();
  Handle<NoteView> keptView = kept.Panel();
  kept.ClosePanel();
  RunFrames();
  EXPECT_TRUE(keptView);
}

TEST_F(Panels, AViewContextAnnouncesOneClosingHoweverItEndsAndReusesItsView) {
  Container& game = project.CreateChild();
  RequestNewDisposer(game, DisposerType::Game);
  OpenViewContextOn<NoteInstaller, OpenNoteCommand>(game);
  const Action closings[] = {[&] { opened->BackButtonCallback.Execute(); },
                             [&] { bus.Publish<ReloadGameSceneEvent>(); }, [&] { game.Dispose(); }};
  int uses = 0;
  for (const Action& close : closings) {
    events.clear();
    bus.Publish(OpenNoteCommand{++uses});
    auto& view = dynamic_cast<NoteView&>(*opened);
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(view.Shown, uses);
    EXPECT_EQ(view.Resets, uses);
    close();
    RunFrames();
    EXPECT_EQ(events, "+-");
    EXPECT_FALSE(view.GetNode().IsActiveSelf());
  }
}

struct RarelyReadNoteInstaller : NoteInstaller {};

TEST_F(Panels, AViewContextThatReleasesItsViewMakesItAfreshUnlessOpenedAgainBeforeTheNextFrame) {
  Container& game = project.CreateChild();
  RequestNewDisposer(game, DisposerType::Game);
  BindViewContext<NoteView, RarelyReadNoteInstaller>(game, "note", true, ClosedView::Released);
  OpenViewContextOn<RarelyReadNoteInstaller, OpenNoteCommand>(game);
  bus.Publish(OpenNoteCommand{1});
  const Handle<BasePanelView> first(opened);
  first->BackButtonCallback.Execute();
  bus.Publish(OpenNoteCommand{2});
  RunFrames();
  ASSERT_TRUE(first);
  EXPECT_EQ(opened, first.Get());
  EXPECT_TRUE(first->Visible());
  Stage::Get().TakeLetGoOfUnshownPictures();
  first->BackButtonCallback.Execute();
  RunFrames();
  EXPECT_FALSE(first);
  EXPECT_TRUE(Stage::Get().TakeLetGoOfUnshownPictures());
  bus.Publish(OpenNoteCommand{3});
  auto& fresh = dynamic_cast<NoteView&>(*opened);
  EXPECT_EQ(fresh.Shown, 3);
  EXPECT_EQ(fresh.Resets, 1);
  EXPECT_EQ(events, "+-+-+");
  // A context that ends with its level leaves nothing to release later.
  game.Dispose();
  RunFrames();
  EXPECT_EQ(events, "+-+-+-");
}

struct ClosingCounter : IInitializable {
  LW_INJECT(ClosingCounter(NoteView& view, IDisposer& disposer)) : Note(view), Owner(disposer) {}
  void Initialize() override {
    Note.OnPanelClosedCallback().Subscribe(Owner, [this] { ++Note.Closings; });
  }

  NoteView& Note;
  IDisposer& Owner;
};

struct ControlledNoteInstaller : UiViewInstaller<NoteView> {
  void Install(Container& context) override {
    context.Create<SimplePanelController<NoteView>>();
    context.BindSingle<ClosingCounter>();
  }
};

TEST_F(Panels, EveryControllerOfAViewContextSeesTheClosingWhichIsStillAnnouncedOnce) {
  BindViewContext<NoteView, ControlledNoteInstaller>(project, "note");
  const SubContext context = project.Resolve<IViewContextFactory<ControlledNoteInstaller>>().Create();
  opened->BackButtonCallback.Execute();
  EXPECT_TRUE(context.IsDisposed());
  EXPECT_EQ(dynamic_cast<NoteView&>(*opened).Closings, 1);
  EXPECT_EQ(events, "+-");
}

struct FootnoteController {
  LW_INJECT(FootnoteController(FootnoteView&, const OpenNoteCommand&)) {}
};

struct FootnoteInstaller : UiViewInstaller<NoteView> {
  using Arguments = TypeList<OpenNoteCommand>;
  void Install(Container& context) override { context.Create<FootnoteController>(); }
};

TEST_F(Panels, AViewContextIsVerifiedAsItWouldOpenWithItsViewAndArgumentsButNothingMade) {
  BindViewContext<NoteView, ControlledNoteInstaller>(project, "note");
  EXPECT_EQ(project.Verify(),
            (std::vector<std::string>{"Root", "NoteInstaller < Root", "ControlledNoteInstaller < Root"}));

  BindViewContext<NoteView, FootnoteInstaller>(project, "note");
  try {
    project.Verify();
    ADD_FAILURE() << "the footnote's view is not bound in its context";
  } catch (const UnmetDependenciesError& error) {
    ASSERT_EQ(error.Unmet().size(), 1u);
    EXPECT_EQ(error.Unmet()[0].Text(),
              "Nothing is bound as FootnoteView, needed by FootnoteController, in FootnoteInstaller < Root");
  }
  EXPECT_EQ(opened, nullptr);
  EXPECT_EQ(events, "");
}

TEST_F(Panels, FactoriesMakeANewViewEachTimeAndASingletonOne) {
  BindViewFactory<NoteView>(project, "note");
  BindSingletonView<NoteView>(project, "note");
  auto& notes = project.Resolve<IViewFactory<NoteView>>();
  Node& parent = Stage::Get().CreateScene("Game");
  const ViewMaker<NoteView> make = notes.InstantiateLazy(parent);
  EXPECT_EQ(parent.ChildCount(), 0);
  EXPECT_NE(&make(), &make());
  EXPECT_FALSE(notes.InstantiateInWorldSpace(parent).Visible());
  EXPECT_TRUE(notes.Instantiate(parent, true).Visible());
  EXPECT_EQ(parent.ChildCount(), 4);

  NoteView& single = project.Resolve<NoteView>();
  project.Instantiate<ClosePanelWithBackButtonController<NoteView>>().OpenPanel();
  EXPECT_EQ(opened, &single);
  single.BackButtonCallback.Execute();
  EXPECT_EQ(events, "+-");
}

TEST_F(Panels, DestroyingTheViewClosesItsContextAndLeavesThePool) {
  auto& contexts = project.Resolve<IViewContextFactory<NoteInstaller>>();
  Node& scene = Stage::Get().CreateScene("Game");
  const SubContext context = contexts.Create(scene, OpenNoteCommand{});
  scene.Destroy();
  RunFrames();
  EXPECT_TRUE(context.IsDisposed());
  contexts.Create(OpenNoteCommand{});
  EXPECT_EQ(events, "++");
  EXPECT_EQ(dynamic_cast<NoteView&>(*opened).Resets, 1);
}

TEST_F(Panels, AnOwnerDespawnsOnlyItsOwnUseOfAView) {
  auto& pool = project.Resolve<IViewPool<NoteView>>();
  CompositeDisposable first;
  CompositeDisposable second;
  NoteView& view = pool.Spawn(first, SceneOf(project));
  pool.Despawn(view);
  pool.Despawn(view);
  EXPECT_EQ(&pool.Spawn(second, SceneOf(project)), &view);
  EXPECT_NE(&pool.Spawn(), &view);
  first.Dispose();
  EXPECT_TRUE(pool.IsSpawned(view));
  second.Dispose();
  EXPECT_FALSE(pool.IsSpawned(view));
}

}  // namespace
}  // namespace lw
