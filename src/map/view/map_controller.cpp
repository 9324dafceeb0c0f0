#include "map/view/map_controller.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/reactive/timers.h"
#include "engine/scene/graphic.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/label.h"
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
#include "map/view/notifications.h"
#include "tutorial_flags/island_unlock_interfaces.h"
#include "tutorial_flags/mainland_unlock_interfaces.h"
#include "ui/hud/resource_bar.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// The drawers whose handles stand at the screen's edges over the map.
constexpr const char* Drawers[] = {"PrestigeDrawer", "CollectDrawer"};
// The air that a text keeps from a handle, and the moves of the camera that are tried, in design pixels, nearest first.
constexpr float HandleAir = 4;
constexpr float MoveStep = 8;
constexpr int MostMoveSteps = 10;

// A handle with all that it shows, as its tutorial's arrow.
std::vector<Rect> HandleAreas(const Node& map) {
  std::vector<Rect> areas;
  for (const char* name : Drawers) {
    const Node* drawer = map.Find(name);
    const Node* handle = drawer ? drawer->Find("Handle") : nullptr;
    if (!handle || !handle->IsActiveInHierarchy()) continue;
    for (const Graphic* shown : handle->GetAllInChildren<Graphic>()) {
      const Node& node = shown->GetNode();
      if (!node.IsActiveInHierarchy()) continue;
      const Rect area = node.ScreenRect();
      areas.push_back({area.Min - Vec2{HandleAir, HandleAir}, area.Max + Vec2{HandleAir, HandleAir}});
    }
  }
  return areas;
}

struct TextArea {
  const Node* Source;
  Rect Area;
};

// Where each text of the map is written on the screen, the drawers' own aside.
std::vector<TextArea> TextAreas(const Node& map) {
  std::vector<TextArea> areas;
  for (const Label* label : map.GetAllInChildren<Label>()) {
    const Node& node = label->GetNode();
    const bool isInADrawer = std::ranges::any_of(Drawers, [&](const char* name) {
      const Node* drawer = map.Find(name);
      return drawer && node.IsWithin(*drawer);
    });
    if (!node.IsActiveInHierarchy() || isInADrawer || Trim(label->Text()).empty()) continue;
    areas.push_back({&node, node.ScreenTransform().Apply(label->TextRect())});
  }
  return areas;
}

// Where a mine's bubble stands once it has unrolled to the right from its badge, as it does now and then.
Rect UnrolledArea(const Node& bubble) {
  const Rect rolled = bubble.ScreenRect();
  const float across = bubble.Parent() ? bubble.Parent()->ScreenTransform().XAxis.Length() : 1;
  return {rolled.Min, {rolled.Min.X + bubble.Size().X * across, rolled.Max.Y}};
}

// The moves of the world on the screen, by distance.
std::vector<Vec2> MovesNearestFirst() {
  std::vector<Vec2> moves;
  for (int x = -MostMoveSteps; x <= MostMoveSteps; ++x) {
    for (int y = -MostMoveSteps; y <= MostMoveSteps; ++y) moves.push_back(Vec2{MoveStep * x, MoveStep * y});
  }
  std::ranges::stable_sort(moves, {}, [](Vec2 move) { return move.Length(); });
  return moves;
}

bool IsClearOf(const std::vector<TextArea>& texts, const std::vector<Rect>& handles, Vec2 move) {
  return std::ranges::none_of(texts, [&](const TextArea& text) {
    const Rect moved{text.Area.Min + move, text.Area.Max + move};
    return std::ranges::any_of(handles, [&moved](const Rect& handle) { return handle.Overlaps(moved); });
  });
}

}  // namespace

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
  disposer.Add(Disposable::Of(handleClearing_));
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
  ClearTheHandlesSoon();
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
      .AppendCallback([this] { ClearTheHandlesSoon(); })
      .CompleteOnDispose();
}

// Once the signs have taken their places and sizes for the new view: two frames on.
void MapController::ClearTheHandlesSoon() {
  NextFrame().Subscribe(handleClearing_,
                        [this] { NextFrame().Subscribe(handleClearing_, [this] { ClearTheHandles(); }); });
}

// The drawers' handles stand at the screen's edges over the map: where the camera has come by itself, it moves on as
// little as takes every text of the map from under them, within the map's bounds; or stays, if no move near does.
void MapController::ClearTheHandles() {
  if (!IsVisible()) return;
  QuietTheBubblesOverSigns();
  const std::vector<Rect> handles = HandleAreas(Panel().GetNode());
  if (handles.empty()) return;
  const std::vector<TextArea> texts = TextAreas(Panel().GetNode());
  Camera& camera = camera_.Camera();
  Node& node = camera_.GetNode();
  const float worldPerPixel = camera.ScreenToWorld({1, 0}).X - camera.ScreenToWorld({0, 0}).X;
  if (worldPerPixel <= 0) return;
  const Vec2 here = node.Position();
  for (const Vec2 move : MovesNearestFirst()) {
    const Vec2 place = ClampMapCamera(here - move * worldPerPixel, ViewSizeOf(camera), Panel().Bounds());
    if (IsClearOf(texts, handles, (here - place) / worldPerPixel)) {
      node.SetPosition(place);
      return;
    }
  }
}

// A mine's bubble that would unroll over another sign's text, as a neighbour's name, keeps to its badge here.
void MapController::QuietTheBubblesOverSigns() {
  const std::vector<TextArea> texts = TextAreas(Panel().GetNode());
  for (const Label* label : Panel().GetNode().GetAllInChildren<Label>()) {
    Node* bubble = label->GetNode().Name() == "NotificationText" ? label->GetNode().Parent() : nullptr;
    if (!bubble || !bubble->Parent() || !bubble->Parent()->IsActiveInHierarchy()) continue;
    const Rect unrolled = UnrolledArea(*bubble);
    bubble->SetActive(std::ranges::none_of(
        texts, [&](const TextArea& text) { return !text.Source->IsWithin(*bubble) && text.Area.Overlaps(unrolled); }));
  }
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
                               const IImpossibleIslandTutorialModel* island,
                               IViewPool<MapDrawerCollectItemView>& collectRows,
                               IViewPool<MapMineCollectButtonView>& collectButtons,
                               IViewPool<MapMineInfoView>& mineInfos, IViewPool<MapMineNotificationView>& notifications,
                               IEventBus& bus, IDisposer& disposer)
    : maps_(maps),
      mainland_(mainland),
      island_(island),
      mapOnly_{&collectRows.Store(), &collectButtons.Store(), &mineInfos.Store(), &notifications.Store()} {
  disposer.Add(Disposable::Of(release_));
  bus.OnEvent<RequestUnhideMapEvent>().Subscribe(disposer, [this] { Open(MapFocus::LastPosition); });
  bus.OnEvent<OpenMapCommand>().Subscribe(disposer, [this](const OpenMapCommand& command) { Open(command.MapFocus); });
}

void MapInitializer::Open(MapFocus focus) {
  if (focus == MapFocus::ActiveMine && mainland_ && mainland_->CanUnlockMainland()) {
    focus = MapFocus::EntireMap;
  } else if (focus == MapFocus::ActiveMine && island_ && island_->IsImpossibleIslandTutorialActive()) {
    focus = MapFocus::ImpossibleIsland;
  }
  if (!map_.IsDisposed()) return;
  map_ = maps_.Create(focus);
  map_.OnDisposal([this] { LetGoOfIdleMapViews(); });
}

// The collect drawer's rows and buttons, and the mines' tiles and their notifications, give their views back to pools
// of the game's as the map closes, where they would wait idle while a mine is played: they go on the next frame, once
// whoever heard of the closing is done.
void MapInitializer::LetGoOfIdleMapViews() {
  NextFrame().Subscribe(release_, [this] {
    for (ViewStore* views : mapOnly_) views->ReleaseIdle();
  });
}

}  // namespace lw
