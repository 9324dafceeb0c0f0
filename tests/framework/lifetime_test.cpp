#include "framework/contexts/level.h"
#include "framework/contexts/sub_context.h"
#include "framework/events/game_events.h"
#include "framework/lifetime/base_classes.h"
#include "framework/scenes/game_state.h"
#include "framework/tables/abstract_importer.h"
#include "support/test_support.h"

namespace lw {
namespace {

struct Ping {
  int Number = 0;
};
struct LoudPing : Ping {};

struct Journal {
  Journal() = default;
  Journal(const Journal&) = delete;
  Action Noting(std::string entry) {
    return [this, entry] { Text += entry; };
  }
  std::string Text;
};

class Levels : public testing::Test {
 protected:
  Journal journal;
  Container project;
  IDisposer& disposer = RequestNewDisposer(project, DisposerType::Project);
  IEventBus& bus = GlobalBus();
  ISubContextFactory& contexts = project.Resolve<ISubContextFactory>();
};

TEST_F(Levels, TheBusRoutesByExactTypeInSubscriptionOrder) {
  bus.Publish(Ping{9});
  bus.OnEvent<Ping>().Subscribe(disposer, [&](const Ping& ping) {
    journal.Text += std::to_string(ping.Number);
    bus.Publish<LoudPing>();
  });
  bus.OnEvent<Ping>().Subscribe(disposer, journal.Noting("p"));
  bus.OnEvent<LoudPing>().Subscribe(disposer, journal.Noting("L"));
  bus.OnEvent<Ping, LoudPing>().Subscribe(disposer, journal.Noting("."));
  bus.Publish(Ping{1});
  EXPECT_EQ(journal.Text, "1L.p.");
}

TEST_F(Levels, ALifecycleCanBeRefilledUntilItsLevelEnds) {
  ICustomLifecycle& lifecycle = project.Resolve<ICustomLifecycle>();
  lifecycle.OnDisposal(journal.Noting("x"));
  lifecycle.OnDisposal(journal.Noting("y"));
  project.Resolve<ICustomLifecycle>().Reset();
  EXPECT_EQ(journal.Text, "");
  lifecycle.Reset();
  lifecycle.OnDisposal(journal.Noting("z"));
  EXPECT_EQ(journal.Text, "xy");
  project.Dispose();
  lifecycle.OnDisposal(journal.Noting("w"));
  EXPECT_EQ(journal.Text, "xyzw");
}

class PingModel : public AbstractModel {
 public:
  explicit PingModel(Journal& journal) : journal_(journal) { Subscribe<Ping>(journal.Noting("p")); }

 private:
  void OnDispose() override { journal_.Text += "d"; }
  Journal& journal_;
};

TEST_F(Levels, AReloadDisposesEachLivingModelOnce) {
  project.Instantiate<SceneSwitchDisposalService>();
  std::make_unique<PingModel>(journal).reset();
  PingModel model(journal);
  bus.Publish<Ping>();
  bus.Publish<ReloadGameSceneEvent>();
  bus.Publish<Ping>();
  EXPECT_EQ(journal.Text, "pd");
  model.Dispose();
  EXPECT_EQ(journal.Text, "pd");
}

struct Worker : Implements<IInitializable, ITickable> {
  LW_INJECT(Worker(Journal& journal, const Ping& ping, IDisposer& disposer, ISubContextDisposer& context))
      : Notes(journal), Argument(ping) {
    disposer.OnDisposal(journal.Noting("d"));
    GlobalBus().OnEvent<LoudPing>().Subscribe(disposer, [&context] { context.Dispose(); });
  }
  void Initialize() override { Notes.Text += "i"; }
  void Tick() override { Notes.Text += std::to_string(Argument.Number); }

  Journal& Notes;
  const Ping& Argument;
};

struct WorkerInstaller {
  void InstallBindings(Container& context) { context.BindSingle<Worker>(); }
};

TEST_F(Levels, ASubContextRunsUntilItIsClosedFromInsideOrOutside) {
  const Action closings[] = {[&] { bus.Publish<LoudPing>(); }, [&] { project.Dispose(); }};
  for (const Action& close : closings) {
    journal.Text.clear();
    SubContext context = contexts.Create<WorkerInstaller>(journal, Ping{7});
    context.OnDisposal(journal.Noting("a"));
    RunFrames(2);
    close();
    RunFrames(2);
    EXPECT_TRUE(context.IsDisposed());
    context.Dispose();
    EXPECT_EQ(journal.Text, "i77da");
  }
}

TEST_F(Levels, AFailingInstallerIsLoggedAndItsContextClosed) {
  EngineErrors errors;
  const SubContext context = contexts.Open("Forge", [&](Container& level) {
    level.Resolve<IDisposer>().OnDisposal(journal.Noting("d"));
    throw Error("no coal");
  });
  EXPECT_TRUE(context.IsDisposed());
  EXPECT_EQ(journal.Text, "d");
  EXPECT_EQ(errors.Messages, std::vector<std::string>{"Can't open the context of Forge: no coal"});
}

TEST_F(Levels, TheFirstGameStartComesOnceAndInitializationWithEveryBuild) {
  GameStateService state(disposer);
  const auto build = [&] {
    state.SetCurrentState(GameState::PreparingGameScene);
    state.SetCurrentState(GameState::Initialized);
  };
  state.OnFirstGameStart().Subscribe(disposer, journal.Noting("f"));
  build();
  state.OnInitialize().Subscribe(disposer, journal.Noting("i"));
  state.OnFirstGameStart().Subscribe(disposer, journal.Noting("late"));
  state.SetCurrentState(GameState::Initialized);
  EXPECT_EQ(journal.Text, "f");
  build();
  EXPECT_EQ(journal.Text, "fi");
  EXPECT_TRUE(state.Initialized().Value());
}

TEST(Importer, ReadsBothKindsOfMiscValue) {
  EXPECT_GT(AbstractImporter::MiscParam("MaxCountTiers"), 1);
  EXPECT_GT(AbstractImporter::MiscDoubleParam("IdleFactor"), 0);
  EXPECT_THROW(AbstractImporter::MiscParam("Nothing"), ContentError);
}

}  // namespace
}  // namespace lw
