/*
 * Runs the drawers at the map's edges: their open state, the gestures on their handles and the
 * contexts they live in. A press on the handle fixes what the gesture leads to, drags move the
 * view along, and the release decides where it ends. The model's IsOpen is the shared state: its
 * changes go out on the bus, where the other drawer's controller hears them and makes room. The
 * initializer opens one context for each drawer.
 */
#include "map/drawers/map_drawer.h"

#include <algorithm>
#include <utility>

#include "framework/contexts/sub_context.h"
#include "map/drawers/collect_drawer.h"
#include "map/drawers/prestige_drawer.h"
#include "map/view/map_view.h"
#include "mine/economy/mine_models.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "ui/audio/sound_service.h"

namespace lw {
namespace {

// A drag can turn the drawer back once it has come this far, and moves it all the way within that.
constexpr float SwipeThreshold = 40;
constexpr float AnimationFactor = 160;

template <class TView, class TInstaller>
void OpenDrawerContext(ISubContextFactory& contexts, MapView& map) {
  // The view is bound before the installer runs, so that whatever the installer creates can
  // already have it injected.
  contexts.Open(TypeName<TInstaller>(), [&map](Container& context) {
    context.BindInstance(context.Resolve<IViewPool<TView>>().Spawn(context, map.GetNode()));
    RunInstaller<TInstaller>(context);
  });
}

}  // namespace

MapDrawerModel::MapDrawerModel(OpenDirection direction, IEventBus& bus, IDisposer& disposer) : direction_(direction) {
  disposer.OnDisposal([this] { isOpen_.Set(false); });
  // Without the skip, the initial closed state would be published as if a drawer had just closed.
  isOpen_.SkipLatestValueOnSubscribe().Subscribe(disposer, [this, &bus](bool open) {
    bus.Publish(MapDrawerStateChangedEvent{this, open});
  });
}

MapDrawerController::MapDrawerController(IMapDrawerModel& model, MapDrawerView& view, IEventBus& bus,
                                         IDisposer& disposer)
    : PanelController(view, disposer), model_(model) {
  view.SetVisible(true);
  MergeAsUnit(view.CloseButton.OnClick(), view.BigCloseButton.On(ButtonEvent::Kind::Up, true))
      .Subscribe(disposer, [this] { ClosePanel(); });

  DrawerHandle& handle = view.OpenDrawerButton;
  // The gesture aims at the opposite of the present state, so a release without any drag is a
  // plain toggle.
  handle.On(ButtonEvent::Kind::Down, true).Subscribe(disposer, [this] { gesture_ = {.Opens = !IsVisible()}; });
  handle.OnDragged().Subscribe(disposer, [this](const PointerEvent& event) { OnDrag(event); });
  // The handle also lets go when the map is hidden under the finger.
  handle.On(ButtonEvent::Kind::Up, true)
      .Where([&view] { return view.GetNode().IsActiveInHierarchy(); })
      .Subscribe(disposer, [this] { OnPointerUp(); });

  model.IsOpen().Subscribe(disposer, [&view](bool open) { view.BigCloseButton.GetNode().SetActive(open); });
  model.IsOpen().SkipLatestValueOnSubscribe().Subscribe(disposer, [&bus, &view](bool open) {
    open ? bus.Publish(OpenPanelEvent{&view}) : bus.Publish(ClosePanelEvent{&view});
  });
  bus.OnEvent<MapDrawerStateChangedEvent>().Subscribe(disposer, [this](const MapDrawerStateChangedEvent& drawer) {
    // A drawer hears its own event as well, and without this check it would close itself on
    // opening.
    if (drawer.Sender == &model_) return;
    if (drawer.IsOpen) ClosePanel();
    // The other drawer's handle ends up where this one's is.
    Panel().SetVisible(!drawer.IsOpen);
  });
}

void MapDrawerController::ClosePanel() {
  // A drawer that is already closed must not replay the animation or the sound.
  if (!IsVisible()) return;
  Panel().Slide(false, 0, false);
  model_.IsOpen().Set(false);
  SoundService::PlaySfxClosePanel();
}

Observable<Unit> MapDrawerController::OnFirstTouch() const {
  return Panel().OpenDrawerButton.On(ButtonEvent::Kind::Down, true).First();
}

void MapDrawerController::OnDrag(const PointerEvent& event) {
  const Vec2 moved = event.Position - event.PressPosition;
  // Turns movement on the screen into movement towards the goal. A drawer that opens to the left
  // has -1 while opening, so a drag of 80 to the left gives a progress of -1 * -80 / 160 = 0.5.
  const float forward = (model_.Direction() == IMapDrawerModel::OpenDirection::Right) == gesture_.Opens ? 1 : -1;
  gesture_.SwipedDistance += moved.Length();
  gesture_.Progress = forward * moved.X / AnimationFactor;
  // A purely vertical movement says nothing about the direction, so the last sideways one is kept.
  if (event.Delta.X != 0) gesture_.LastStep = forward * event.Delta.X;
  // A drawer that is being pulled out counts as open from the first drag on, which makes the other
  // one give way. One that is being pushed shut stays open until the release.
  if (gesture_.Opens) model_.IsOpen().Set(true);
  Panel().Slide(gesture_.Opens, gesture_.Progress, true);
}

void MapDrawerController::OnPointerUp() {
  const Gesture gesture = std::exchange(gesture_, {});
  const bool turnsBack = gesture.SwipedDistance > SwipeThreshold && gesture.LastStep < 0;
  const bool opens = gesture.Opens != turnsBack;
  // Progress is measured towards the goal, so turning back mirrors it. An opening let go at 0.75
  // on its way back becomes a closing at 0.25, which is the same position, and the drawer does not
  // jump.
  Panel().Slide(opens, turnsBack ? 1 - gesture.Progress : gesture.Progress, false);
  model_.IsOpen().Set(opens);
}

std::vector<UnlockedMineModel*> DrawerMines(const IMineModelContainer& models) {
  std::vector<UnlockedMineModel*> mines = models.AllUnlockedMineModels();
  std::erase_if(mines, [](const UnlockedMineModel* mine) { return !mine->IsNormalMine(); });
  std::ranges::sort(mines, {}, &UnlockedMineModel::MineNumber);
  return mines;
}

MapDrawerInitializer::MapDrawerInitializer(MapView& map, Savegame& savegame, ISubContextFactory& contexts)
    : map_(map), savegame_(savegame), contexts_(contexts) {}

void MapDrawerInitializer::Initialize() {
  OpenDrawerContext<PrestigeDrawerView, PrestigeDrawerInstaller>(contexts_, map_);
  // The save is asked only when the map is initialized, so a second mine gained later brings the
  // drawer at the next initialization.
  const bool hasSecondMine = std::ranges::any_of(
      savegame_.Mines, [](const auto& mine) { return mine->MineNumber >= IMineIdentifierData::GoldMineId; });
  if (hasSecondMine) OpenDrawerContext<CollectDrawerView, CollectDrawerInstaller>(contexts_, map_);
}

}  // namespace lw
