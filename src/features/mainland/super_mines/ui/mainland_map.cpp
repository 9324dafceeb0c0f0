/*
 * Ties the mainland's building and helicopter on the map to whether the mainland is unlocked. Taps
 * on either are checked against that state, then play the button sound and publish the same
 * command to open the panel, which returns to the map when closed. The building also passes on the
 * place for shard notifications each time a map view is created. Subscriptions and the hover
 * animation belong to the disposers handed in, so they end with their owners.
 */
#include "features/mainland/super_mines/ui/mainland_map.h"

#include "engine/core/errors.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "features/mainland/super_mines/ui/super_mines_ui_events.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "map/model/map_events.h"
#include "map/view/map_building.h"
#include "map/view/map_view.h"
#include "map/view/notifications.h"
#include "ui/audio/sound_service.h"
#include "utility/text/colors.h"

namespace lw {

namespace {

Node& MainlandChild(Node& area, std::string_view path) {
  return MapTemplateNode(area, path, "the mainland");
}

}  // namespace

MainlandBuildingController::MainlandBuildingController(IMainlandTutorialModel& mainland,
                                                       const MainlandMapConfig& config,
                                                       INotificationTransformUpdater& anchors, IEventBus& bus,
                                                       IDisposer& disposer)
    : mainland_(mainland), config_(config), bus_(bus) {
  // The map sets its mines' places anew at each opening; the shards' go with the building.
  bus.OnEvent<MapViewCreatedEvent>().Subscribe(disposer, [&anchors](const MapViewCreatedEvent& created) {
    Node* root = created.MapView ? created.MapView->GetNode().Find("Buildings/MainlandMines/Notifications") : nullptr;
    // A map view without this node leaves the anchors as they were.
    if (!root) return;
    // All three kinds of shards share one anchor.
    for (const MineResource shards : {MineResource::RegularShards, MineResource::IceShards, MineResource::FireShards})
      anchors.SetNotificationTransformForResource(shards, *root);
  });
}

ReadOnlyProperty<bool> MainlandBuildingController::IsVisible() const {
  return mainland_.IsMainlandUnlocked();
}

void MainlandBuildingController::Dress(MapBuildingView& view, IDisposer& owner) {
  view.SetHeaderColor(Color::Parse(config_.MainlandBuildingBannerColorUnlocked).value_or(VTLColor::White));
  mainland_.MainlandFeatureTutorialActive().Subscribe(owner,
                                                      [&view](bool active) { view.SetIsTutorialActive(active); });
}

void MainlandBuildingController::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  // The state is read at each tap, not when subscribing, so a building attached while locked
  // responds as soon as the mainland is unlocked.
  taps.Where([this](Unit) { return mainland_.IsMainlandUnlocked().Value(); }).Subscribe(owner, [this] {
    SoundService::PlaySfxButtonGeneral();
    bus_.Publish(OpenMainlandPanelCommand{CloseToDestination::Map});
  });
}

void ChopperOnMapController::Attach(Node& area, IDisposer& owner) {
  Node& chopper = MainlandChild(area, "Chopper");
  auto* chopperButton = MainlandChild(area, "Chopper/Button").Get<Button>();
  auto* land = MainlandChild(area, "LandButton").Get<Button>();
  // Checked before anything is subscribed or animated, so a failure here leaves nothing half
  // attached.
  if (!chopperButton || !land) throw ContentError("views/map/map.xml", 0, "the mainland's buttons are no buttons");

  // Taken before the hover starts, as this is the place that every later reset returns to.
  const Vec2 home = chopper.Position();
  // The handle is tested because the node may be gone by the time the owner ends.
  owner.Add(Disposable([handle = Handle<Node>(chopper), home] {
    if (handle) handle->SetPosition(home);
  }));
  // The map is pooled: each opening finds the helicopter where the last one left it, and hovers anew.
  auto& hover = Make<SerialDisposable>(owner);
  // A repeated value is dropped, so it cannot restart a hover already under way.
  mainland_.IsMainlandUnlocked().DistinctUntilChanged().Subscribe(owner, [this, &chopper, &hover, home](bool open) {
    chopper.SetActive(open);
    // The old hover stops before the position is reset, and both come before Hover, which takes
    // the current position as its start. With home at y 50 and a movement of 10, a restart from y
    // 57 would otherwise swing between 57 and 67.
    hover.Clear();
    chopper.SetPosition(home);
    if (open) Hover(chopper, hover);
  });

  MergeAsUnit(chopperButton->OnClick(), land->OnClick())
      .Where([this](Unit) { return mainland_.IsMainlandUnlocked().Value(); })
      .Subscribe(owner, [this] { OpenPanel(); });
}

void ChopperOnMapController::Hover(Node& chopper, IDisposer& owner) const {
  const Vec2 from = chopper.Position();
  const Vec2 to = from + Vec2{config_.ChopperMovementX, config_.ChopperMovementY};
  Sequence hover = TweenSequence(owner);
  // The second leg ends where the first began, so the loop repeats without a jump. Each leg takes
  // the full ChopperDuration, so a round trip takes twice that.
  hover.Append(TweenMove(hover, chopper, to, config_.ChopperDuration).SetEase(config_.ChopperEase))
      .Append(TweenMove(hover, chopper, from, config_.ChopperDuration).SetEase(config_.ChopperEase));
  hover.SetLoops(Tween::Forever);
}

void ChopperOnMapController::OpenPanel() const {
  SoundService::PlaySfxButtonGeneral();
  bus_.Publish(OpenMainlandPanelCommand{CloseToDestination::Map});
}

}  // namespace lw
