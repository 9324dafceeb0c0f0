#include "app/game_initializer.h"

#include <chrono>

#include "app/loading_screen.h"
#include "domain/continent_state.h"
#include "domain/mine_identifier.h"
#include "engine/runtime/app_events.h"
#include "features/events/events_interfaces.h"
#include "framework/contexts/level.h"
#include "framework/events/game_events.h"
#include "framework/loading/loading_progress.h"
#include "framework/scenes/game_state.h"
#include "framework/views/view_bindings.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/selected_savegame_service.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

struct BuildState {
  Phase State;
  // The step that the loading bar takes after the state, if any.
  const char* Label = nullptr;
};

constexpr BuildState BuildStates[] = {
    {Phase::Persistence, "Resource Model"},
    {Phase::Cameras},
    {Phase::SelectedMine, "Corridor Data"},
    {Phase::MineData, "Corridors creation"},
    {Phase::Corridors, "Warehouse + elevator creation"},
    {Phase::Surface, "Managers"},
    {Phase::Managers, "Map, skilltree, closed mines"},
    {Phase::MineOverview, "Idle Cash"},
    {Phase::MineModels, "Closed + event mine"},
    {Phase::MapMines, "Closed mines"},
    {Phase::Map, "Shop"},
    {Phase::FeaturePanels, "Various small HUDs"},
    {Phase::SmallHuds, "Main HUD"},
    {Phase::GeneralViews, "Small HUDs + shiny effects"},
    {Phase::Settings, "Collectibles"},
    {Phase::Collectibles, "Savegame Manager"},
    {Phase::Hud},
    {Phase::Ready},
    {Phase::FirstFrame},
    {Phase::SecondFrame, "Initialization Done"},
    {Phase::Done},
};

}  // namespace

GameInitializer::GameInitializer(Container& game, const Wiring& wiring, IGameStateUpdater& gameState,
                                 LoadingProgressBarService& loadingBar, IEventBus& bus, IDisposer& disposer,
                                 ILogger& logger)
    : game_(game),
      wiring_(wiring),
      gameState_(gameState),
      loadingBar_(loadingBar),
      bus_(bus),
      disposer_(disposer),
      logger_(logger) {}

void GameInitializer::Start() {
  // The request has disposed the models built so far; later states must not build on them.
  bus_.OnEvent<ReloadGameSceneEvent>().Subscribe(disposer_, [this] { isAbandoned_ = true; });
  gameState_.SetCurrentState(GameState::PreparingGameScene);
  loadingBar_.Reset();
  busy_ = AppEvents::Get().MarkBusy().AddTo(disposer_);
  StartRoutine(disposer_, Initialize());
}

Routine GameInitializer::Initialize() {
  for (const BuildState& step : BuildStates) {
    if (isAbandoned_) break;
    if (step.State == Phase::SelectedMine) {
      IEventMineAssetLoading* content = EventMineToLoad();
      if (content) content->Check();
      while (content && content->IsLoading() && !isAbandoned_) co_await Wait::EndOfFrame();
      if (isAbandoned_) break;
    }
    if (step.State == Phase::Ready) co_await FirstFrame();
    if (isAbandoned_) break;
    try {
      Build(step.State);
    } catch (const std::exception& error) {
      logger_.Critical(error, "The game build failed in state {0}", static_cast<int>(step.State));
      ReportLoadFailure(bus_, error);
      break;
    }
    if (step.Label) loadingBar_.Increment(step.Label);
    co_await Wait::EndOfFrame();
  }
  // Whichever way the build ends: a loading screen that stays to show what went wrong is drawn in paced frames.
  busy_.Dispose();
}

// The loading screen's frame comes first, whether the mine or the window's renderer is made first: the pictures of the
// first screen then go into the atlas as on every switch, where a mine that was the first frame took 48 draw calls
// rather than 40. Where the build ends first, that frame is only prepared, not shown, since the mine follows it at
// once. A window whose frames are never shown is waited for a few seconds at most.
Routine GameInitializer::FirstFrame() {
  AppEvents::Get().SetFirstFrameBuilt(true);
  constexpr auto LongestWait = std::chrono::seconds(3);
  const auto giveUp = std::chrono::steady_clock::now() + LongestWait;
  while (AppEvents::Get().AwaitsFirstFrame() && !isAbandoned_ && std::chrono::steady_clock::now() < giveUp) {
    co_await Wait::EndOfFrame();
  }
}

// The event mine's content, when the mine about to open is the event mine.
IEventMineAssetLoading* GameInitializer::EventMineToLoad() {
  const auto selected = FindRecord(game_.Resolve<RecordList<MineSavegame>>(), &MineSavegame::Selected, true);
  if (!selected || !game_.Resolve<IMineIdentifierData>().IsEventMine(selected->MineNumber)) return nullptr;
  return game_.TryResolve<IEventMineAssetLoading>();
}

void GameInitializer::Build(Phase state) {
  if (state == Phase::Ready) return ReachReadyPoint();
  if (state == Phase::Cameras) CreateRoots();
  if (state == Phase::SelectedMine) SelectMine();
  wiring_.RunBindSteps(state, game_);
  if (state == Phase::SelectedMine) bus_.Publish(MineSwitchingEvent{mineId_});
  wiring_.RunCreateSteps(state, game_);
}

void GameInitializer::CreateRoots() {
  Node& scene = SceneOf(game_);
  game_.BindInstance(scene.AddChild("MineRoot")).WithId(GameRoots::Mine);
  game_.BindInstance(scene.AddChild("MapRoot")).WithId(GameRoots::Map);
  game_.BindInstance(scene.AddChild("SharedRoot")).WithId(GameRoots::Shared);
}

void GameInitializer::SelectMine() {
  auto& selection = game_.Resolve<ISelectedSavegameService>();
  selection.UpdateSelectedMine();
  // The level shares ownership, because the record may leave the savegame before the level ends.
  game_.BindInstance(*game_.BindValue(selection.SelectedMineRx().Value()).Resolve());
  mineId_ = selection.SelectedMineNumber();

  const MineIdentity& mine = game_.Resolve<IMineIdentifierData>().Get(mineId_);
  game_.BindValue(mine.Cash);
  game_.BindValue(mine.Continent);
  ContinentState::Get() = {mine.Continent, mine.Cash};

  Node& managers = game_.Resolve<Node>(GameRoots::Mine).AddChild("Managers");
  game_.BindInstance(managers.AddChild("Corridor Managers")).WithId(GameRoots::Corridor);
  game_.BindInstance(managers.AddChild("Elevator Managers")).WithId(GameRoots::Elevator);
  game_.BindInstance(managers.AddChild("Ground Managers")).WithId(GameRoots::Ground);
}

void GameInitializer::ReachReadyPoint() {
  bus_.Publish(MineSwitchedEvent{mineId_, game_.Resolve<IMineIdentifierData>().GetMineType(mineId_)});
  wiring_.RunBothPasses(Phase::Ready, game_);
  StartLevel(game_);
  bus_.Publish<GameSceneInitializedEvent>();
  // The mine is shown at the end of this frame, and from then on every frame is.
  busy_.Dispose();
  gameState_.SetCurrentState(GameState::Initialized);
}

}  // namespace lw
