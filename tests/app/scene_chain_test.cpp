/*
 * Drives a real headless application through its chain of levels and compares what happened, in
 * order, with one string. WireStory hooks into the wiring so that each level adds "+name" when
 * built and "-name" when disposed, while Tell adds a word for an event on the global bus. Settle
 * runs the frames and takes the text out, so each comparison covers only what happened since the
 * last one. Two hooks let a test act or throw while the savegame level or the game is being built.
 */
#include "app/application.h"
#include "engine/container/container.h"
#include "engine/core/process_wide.h"
#include "engine/runtime/app_events.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/loading/loading_progress.h"
#include "framework/scenes/game_state.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/model/savegame_provider.h"
#include "support/test_support.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// What the levels have done, as told by a feature of the test's own; it is also a sink for the critical log lines.
struct Story : ILogger {
  // Critical messages join the same text as the level marks, so their order against a level's
  // disposal is checked too. No space is added after them.
  void Log(LogLevel level, const std::string& message, const std::exception*) override {
    if (level == LogLevel::Critical) Text += message;
  }
  bool LogEnabled(LogLevel) const override { return true; }

  std::string Text;
  Action DuringSavegameLevel = [] {};
  Action DuringBuild = [] {};
};

Story& TheStory() {
  return ProcessWide<Story>();
}

void GiveConsent() {
  PlayerPrefsManager::Instance().GdprConsentProvided.Set(true);
}

void WireStory(Wiring& wiring) {
  const auto tellLifeOf = [](std::string name) {
    return [name](Container& level) {
      TheStory().Text += "+" + name + " ";
      level.OnDisposal([name] { TheStory().Text += "-" + name + " "; });
    };
  };
  wiring.Bind(Phase::Savegame, tellLifeOf("savegame"));
  wiring.Bind(Phase::Persistence, tellLifeOf("game"));
  // The hook is swapped for an empty one before it runs, so it acts once. A hook that asks for a
  // reload would otherwise do so again in the build it caused.
  wiring.Create(Phase::Savegame, [](Container&) { std::exchange(TheStory().DuringSavegameLevel, [] {})(); });
  wiring.Create(Phase::Surface, [](Container&) { std::exchange(TheStory().DuringBuild, [] {})(); });
}

class SceneChain : public testing::Test {
 protected:
  template <class Event>
  void Tell(std::string word) {
    GlobalBus().OnEvent<Event>().Subscribe(owner, [word] { TheStory().Text += word + " "; });
  }

  // Runs longer than any chain takes, and gives what has happened since the last call.
  std::string Settle() {
    RunFrames(60);
    return std::exchange(TheStory().Text, {});
  }

  void Reload() { GlobalBus().Publish<ReloadGameSceneEvent>(); }
  void ReplaceSavegame() {
    project.Resolve<ISavegameUpdater>().SetSavegame(project.Resolve<SavegameFactory>().Create());
  }

  TemporaryFolder folder;
  Application application{{.DataDir = folder.Path(), .Headless = true, .BeforeGame = GiveConsent}, &WireStory};
  Container& project = application.ProjectContainer();
  // Declared last and so destroyed first: the subscriptions end before the application goes, and
  // the application before its folder.
  CompositeDisposable owner;
};

struct ReadyWitness : IInitializable {
  void Initialize() override { TheStory().Text += "initializable "; }
};

TEST_F(SceneChain, TheBuildPassesItsMilestonesBehindTheLoadingScreen) {
  std::vector<float> progress;
  GlobalBus().OnEvent<LoadProgressEvent>().Subscribe(
      owner, [&](const LoadProgressEvent& step) { progress.push_back(step.Percentage); });
  Tell<MineSwitchingEvent>("switching");
  Tell<MineSwitchedEvent>("switched");
  Tell<GameSceneInitializedEvent>("initialized");
  // "state" carries no trailing space because it is expected to be the last word of the story.
  project.Resolve<IGameStateProvider>().OnInitialize().Subscribe(owner, [] { TheStory().Text += "state"; });
  TheStory().DuringBuild = [this] {
    EXPECT_FALSE(application.IsReady());
    EXPECT_TRUE(Stage::Get().FindScene("LoadingScreen"));
    EXPECT_TRUE(AppEvents::Get().IsBusy());
    // Bound while the build is still running, the witness must yet be initialized before
    // GameSceneInitializedEvent, as the expected order shows.
    application.GameContainer()->BindSingle<ReadyWitness>();
  };

  EXPECT_EQ(Settle(), "+savegame +game switching switched initializable initialized state");
  EXPECT_TRUE(application.IsReady());
  EXPECT_FALSE(Stage::Get().FindScene("LoadingScreen"));
  EXPECT_FALSE(AppEvents::Get().IsBusy());
  ASSERT_EQ(progress.size(), 16u);
  // The last share published is 16/17, about 0.94; readiness is read from the application, not
  // from a share of 1.
  EXPECT_FLOAT_EQ(progress.back(), 16.0f / 17);
}

TEST_F(SceneChain, RequestsDuringAChainFoldIntoOneMore) {
  // Lets the first start finish and drops its text. Subscribing to "ready" only afterwards keeps
  // that start out of the cases.
  Settle();
  Tell<GameSceneInitializedEvent>("ready");
  // The first request starts a chain and later ones share a single further chain, so three reloads
  // rebuild the game twice, not three times. If a savegame replacement is among the folded ones,
  // the further chain also rebuilds the savegame level. A reload right after a replacement adds no
  // chain. "ready" is told once in each case, after the last build.
  const std::pair<Action, std::string> cases[] = {
      {[&] { Reload(); }, "-game +game ready "},
      {[&] { ReplaceSavegame(); }, "-game -savegame +savegame +game ready "},
      {[&] { Reload(), Reload(), Reload(); }, "-game +game -game +game ready "},
      {[&] { Reload(), ReplaceSavegame(), Reload(); }, "-game +game -game -savegame +savegame +game ready "},
      {[&] { ReplaceSavegame(), Reload(); }, "-game -savegame +savegame +game ready "},
      {[&] { Reload(), TheStory().DuringBuild = [&] { Reload(); }; }, "-game +game -game +game ready "},
  };
  for (const auto& [request, expected] : cases) {
    request();
    EXPECT_FALSE(application.IsReady());
    EXPECT_EQ(Settle(), expected);
    EXPECT_FALSE(Stage::Get().FindScene("LoadingScreen"));
    EXPECT_FALSE(AppEvents::Get().IsBusy());
    // Compares addresses: the game must hold the provider's current savegame object, not one from
    // before a replacement.
    EXPECT_EQ(&application.GameContainer()->Resolve<Savegame>(), &project.Resolve<ISavegameProvider>().Current());
  }
}

TEST_F(SceneChain, AFailingStateStopsTheBuildAndSaysWhy) {
  // The empty deleter leaves the story alone when the logger's pointer is released, since
  // ProcessWide owns it.
  QORLogger::Factory().AddLogger(std::shared_ptr<ILogger>(&TheStory(), [](ILogger*) {}));
  Tell<GameSceneInitializedEvent>("ready");
  TheStory().DuringBuild = [] { throw Error("the rope broke"); };

  // The story has no "ready", so the initialized event was not published, and no "-game", so the
  // failed level was not disposed in these frames.
  EXPECT_EQ(Settle(), "+savegame +game [GameInitializer] The game build failed in state 5");
  EXPECT_FALSE(application.IsReady());
  EXPECT_FALSE(AppEvents::Get().IsBusy());
  const Node* reason = Stage::Get().Find("LoadingScreen/Reason");
  ASSERT_TRUE(reason && reason->IsActiveInHierarchy());
  EXPECT_EQ(reason->Get<Label>()->Text(), "the rope broke");
}

TEST_F(SceneChain, AFailingSavegameLevelIsTakenDownAndALaterReloadBuildsItAnew) {
  QORLogger::Factory().AddLogger(std::shared_ptr<ILogger>(&TheStory(), [](ILogger*) {}));
  TheStory().DuringSavegameLevel = [] { throw Error("the ledger is wet"); };

  EXPECT_EQ(Settle(), "+savegame -savegame [SceneManagementService] Can't load the savegame's scenes");
  EXPECT_EQ(Stage::Get().Find("LoadingScreen/Reason")->Get<Label>()->Text(), "the ledger is wet");
  // The savegame level was already taken down and no game was built, so the reload disposes of
  // nothing. The throwing hook was used up by the first attempt.
  Reload();
  EXPECT_EQ(Settle(), "+savegame +game ");
  EXPECT_TRUE(application.IsReady());
}

}  // namespace
}  // namespace lw
