#include "map/view/map_controller.h"

#include "engine/tween/node_tweens.h"
#include "framework/lifetime/disposer.h"
#include "framework/views/view_bindings.h"
#include "map/camera/camera_switch.h"
#include "map/camera/map_camera.h"
#include "map/drawers/map_drawer.h"
#include "map/model/map_model.h"
#include "map/view/continents.h"
#include "map/view/map_building.h"
#include "map/view/map_mines.h"
#include "map/view/mine_enter_panel.h"
#include "tutorial_flags/island_unlock_interfaces.h"
#include "tutorial_flags/mainland_unlock_interfaces.h"
#include "ui/hud/resource_bar.h"
#include "utility/logging/logger.h"

namespace lw {

MapController::MapController(MapView& view, MapFocus focus, MapModel& model, MapCameraProxy& camera,
                             INotificationTransformUpdater& anchors, IEventBus& bus, IDisposer& disposer,
                             ILogger& logger)
    : PanelController(view, disposer),
      model_(model),
      camera_(camera),
      bus_(bus),
      disposer_(disposer),
      logger_(logger),
      cameraMove_(CustomLifecycle::Create(disposer)) {
  camera.CurrentCameraController().SetBounds(view.Bounds());
  SetFocus(focus);
  anchors.ClearNotificationParent();
  for (const MapMineView* mine : view.MapMineViews())
    anchors.SetNotificationTransformForResource(mine->MineResource(), mine->Icon());
  WatchTaps();
  WatchRequests();
  bus.Publish(MapViewCreatedEvent{&view});
}

void MapController::OnBackButtonPressed() {
  if (!IsVisible()) return;
  model_.SelectedMine().IsSelected() ? ClosePanel() : model_.EnterFallBackMine();
}

void MapController::WatchTaps() {
  Panel().OnBackgroundTapped().Subscribe(disposer_, [this] { bus_.Publish<CloseAllMinePanelsCommand>(); });
  for (MapMineView* mine : Panel().MapMineViews()) {
    mine->OnTapped().Subscribe(disposer_, [this, mine] {
      mine->ClickedInside();
      bus_.Publish(MapMineClickedEvent{mine->MineResource()});
    });
  }
}

void MapController::WatchRequests() {
  bus_.OnEvent<EnterMineButtonClickedEvent>().Subscribe(
      disposer_, [this](const EnterMineButtonClickedEvent& event) { EnterMine(event.MineNumber); });
  bus_.OnEvent<UnlockNewMineButtonPressedEvent>().Subscribe(disposer_,
                                                            [this] { model_.UnlockNewMineCommand().Execute(); });
  const auto closeTapped =
      bus_.OnEvent<ResourceHudRequestCloseCommand>().Where([this](const ResourceHudRequestCloseCommand& command) {
        return command.Is(ResourceBarType::Map) && model_.SelectedMine().IsSelected();
      });
  MergeAsUnit(closeTapped, bus_.OnEvent<RequestHideMapEvent>()).Subscribe(disposer_, [this] { ClosePanel(); });
  bus_.OnEvent<MapDrawerStateChangedEvent>().Subscribe(disposer_, [this](const MapDrawerStateChangedEvent& drawer) {
    openDrawerCount_ += drawer.IsOpen ? 1 : -1;
    if (IsVisible()) bus_.Publish(ResourceHudCloseButtonVisibilityCommand{openDrawerCount_ < 1});
  });
  bus_.OnEvent<MoveCameraToTargetCommand>().Subscribe(
      disposer_, [this](const MoveCameraToTargetCommand& command) { MoveCameraTo(command.MapFocus); });
}

void MapController::EnterMine(int mineId) {
  bus_.Publish<CloseAllMinePanelsCommand>();
  if (mineId == model_.SelectedMineNumber()) return ClosePanel();
  model_.EnterMineCommand().Execute(mineId);
}

std::optional<MapController::Shot> MapController::ShotOf(MapFocus focus) const {
  if (!IsDefined(focus)) {
    logger_.Critical(ArgumentOutOfRangeError("focus"), "Unable to find Focus Target");
    focus = MapFocus::ActiveMine;
  }
  const Node* target = GetMapFocusTransform(focus);
  if (!target) return std::nullopt;
  const bool isOverview = focus == MapFocus::EntireMap || focus == MapFocus::ImpossibleIsland;
  const float size = isOverview ? camera_.Settings().MaxZoom : Panel().MapInitialZoomDistance();
  return Shot{ClampMapCamera(target->WorldPosition(), size, Panel().Bounds()), size};
}

const Node* MapController::GetMapFocusTransform(MapFocus focus) const {
  if (focus != MapFocus::ActiveMine) return Panel().FocusPoint(focus);
  const SelectedMineModel& mine = model_.SelectedMine();
  if (const MapMineView* place = Panel().FindMine(mine.MineResource())) return &place->Icon();
  return Panel().FocusPoint(mine.IsEventMine()   ? MapFocus::EventMine
                            : mine.IsSuperMine() ? MapFocus::Mainland
                                                 : MapFocus::ImpossibleIsland);
}

void MapController::SetFocus(MapFocus focus) {
  const std::optional<Shot> shot = ShotOf(focus);
  if (!shot) return;
  camera_.CurrentCameraController().StopGliding();
  SetViewSize(camera_.Camera(), shot->ViewSize);
  camera_.GetNode().SetPosition(shot->Position);
}

void MapController::MoveCameraTo(MapFocus focus) {
  constexpr double MoveTweenDuration = 0.5;
  const std::optional<Shot> shot = ShotOf(focus);
  if (!shot) return;
  camera_.CurrentCameraController().StopGliding();
  cameraMove_.Reset();
  const auto zoom = [&camera = camera_.Camera()](double size) { SetViewSize(camera, static_cast<float>(size)); };
  Sequence move = TweenSequence(cameraMove_);
  move.Append(TweenValue(move, ViewSizeOf(camera_.Camera()), shot->ViewSize, MoveTweenDuration, zoom))
      .Join(TweenMove(move, camera_.GetNode(), shot->Position, MoveTweenDuration))
      .CompleteOnDispose();
}

void MapInstaller::Install(Container& context) {
  context.BindSingle<MapMineEnterResourceService>();
  // A mine's panel opens from the map alone, and shows what the map's own service keeps; its pool is the game's.
  BindViewContext<MapMineEnterView, MapMineEnterInstaller>(context, MapMineEnterTemplate);
  context.Create<MapController>();
  context.Create<ContinentInitializer>();
  context.Create<MapFriendsProgressInitializer>();
  context.Create<MapMineInitializer>();
  context.BindSingle<MapDrawerInitializer>();
  context.Create<MapBuildingsController>();
}

MapInitializer::MapInitializer(IViewContextFactory<MapInstaller>& maps, const IMainlandUnlockTutorial* mainland,
                               const IImpossibleIslandTutorialModel* island, IEventBus& bus, IDisposer& disposer)
    : maps_(maps), mainland_(mainland), island_(island) {
  bus.OnEvent<RequestUnhideMapEvent>().Subscribe(disposer, [this] { Open(MapFocus::LastPosition); });
  bus.OnEvent<OpenMapCommand>().Subscribe(disposer, [this](const OpenMapCommand& command) { Open(command.MapFocus); });
}

void MapInitializer::Open(MapFocus focus) {
  if (focus == MapFocus::ActiveMine && mainland_ && mainland_->CanUnlockMainland()) {
    focus = MapFocus::EntireMap;
  } else if (focus == MapFocus::ActiveMine && island_ && island_->IsImpossibleIslandTutorialActive()) {
    focus = MapFocus::ImpossibleIsland;
  }
  if (map_.IsDisposed()) map_ = maps_.Create(focus);
}

}  // namespace lw
