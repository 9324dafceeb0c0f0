/*
 * Shows a bubble over a mine on the map and keeps count of the mines that have one open. The
 * installer creates the controller, whose constructor hangs the view on the mine's anchor, fills
 * it, subscribes to what closes it and reports it to the resource service; disposal takes that
 * report back. The view then places itself in late updates by the screen position of its parent,
 * so it needs its anchor before it runs.
 */
#include "map/view/mine_enter_panel.h"

#include <algorithm>

#include "engine/reactive/timers.h"
#include "engine/scene/stage.h"
#include "map/drawers/map_drawer_view.h"
#include "map/view/map_view.h"
#include "map/view/stored_cash.h"
#include "mine/economy/mine_models.h"
#include "mine/economy/mine_resources.h"

namespace lw {

bool MapMineEnterResourceService::IsMineResourceShown(MineResource resource) const {
  return std::ranges::count(activeMineResources_, resource) > 0;
}

void MapMineEnterResourceService::ShowMapMineEnter(MineResource resource) {
  // The same mine may be listed twice. With two panels open, closing one leaves an entry, and
  // IsMineResourceShown stays true. The list changes before the signal, so that a subscriber who
  // asks at once gets the new state.
  activeMineResources_.push_back(resource);
  activeMineResource_.OnNext(resource);
}

void MapMineEnterResourceService::HideMapMineEnter(MineResource resource) {
  // Takes out one entry, not all that match.
  const auto found = std::ranges::find(activeMineResources_, resource);
  if (found != activeMineResources_.end()) activeMineResources_.erase(found);
  activeMineResource_.OnNext(resource);
}

MapMineEnterView::MapMineEnterView() {
  EveryLateUpdate().Subscribe(*this, [this] {
    if (IsRunning()) FollowMine();
  });
}

std::vector<std::type_index> MapMineEnterView::ParentViewTypes() const {
  return MapAndDrawerViewTypes();
}

void MapMineEnterView::SetPrestige(int count) {
  int index = 0;
  // With a count of 2 the first two stars light up; a count beyond the number of stars lights them
  // all.
  for (const Node* star : Child("Stars").Children())
    star->Get<Image>()->SetSprite(Data().Text(index++ < count ? "star-on" : "star-off"));
}

void MapMineEnterView::FollowMine() {
  const Node& anchor = *GetNode().Parent();
  const Vec2 tip = anchor.ScreenTransform().Apply(Data().Pair("tip"));
  follower_.SetScreenPosition(tip);

  // It gives way only as far as it still touches the mine, so that it leaves the screen with it.
  const Vec2 screen = Stage::Get().GetScreen().Size();
  const Margins room = Data().Edges("room");
  const Vec2 size = bubble_.Size();
  // Take a screen of 1000 by 600, room of 20 on each side, a bubble of 300 by 200 and a tail 40
  // wide: reach is 90. A tip at 100, 450 wants its centre at 170 and stands 70 too high, so the
  // bubble moves by 70, -70. A tip at X 50 would need 120 but gets 90. The clamps need a bubble
  // that fits between the side margins and is at least three tails wide.
  const float reach = size.X / 2 - tail_.Size().X * 1.5f;
  const float x = std::clamp(tip.X, room.Left + size.X / 2, screen.X - room.Right - size.X / 2);
  const float drop = std::clamp(tip.Y + size.Y - (screen.Y - room.Top), 0.f, size.Y);
  bubble_.SetPosition({std::clamp(x - tip.X, -reach, reach), -drop});
  // The clamp gives exactly 0 while the bubble fits under the top margin. Once lowered, it covers
  // the tip, and the tail would point at nothing.
  tail_.SetActive(drop == 0);
}

MapMineEnterController::MapMineEnterController(MapMineEnterView& view, UnlockedMineModel& mine,
                                               MapMineNotificationModel& notifications,
                                               INotificationTransformProvider& anchors,
                                               IMapMineEnterResourceService& openPanels, IEventBus& bus,
                                               IDisposer& disposer)
    : PanelController(view, disposer) {
  const MineResource resource = mine.MineResource();
  // A mine without a place throws here, before the panel is reported as open.
  view.GetNode().SetParent(anchors.GetNotificationTransformForResource(resource));
  ShowMine(mine, disposer);
  notifications.Notification().Subscribe(disposer, [&view](const MapNotification& notification) {
    view.Notification.SetNotification(notification);
    view.Notification.SetActive(notification.Type != MapNotificationType::None);
  });

  view.EnterButton.OnClick().Subscribe(
      disposer, [&bus, id = mine.MineNumber()] { bus.Publish(EnterMineButtonClickedEvent{id}); });
  CloseWhenLeft(bus, disposer);

  openPanels.ShowMapMineEnter(resource);
  // Tied to the disposer, so every way of closing the panel that disposes it also removes its
  // entry.
  disposer.OnDisposal([&openPanels, resource] { openPanels.HideMapMineEnter(resource); });
}

void MapMineEnterController::ShowMine(const UnlockedMineModel& mine, IDisposer& disposer) {
  MapMineEnterView& view = Panel();
  view.MineName.SetText(mine.MineName());
  view.Icon.SetSprite(MineResourceEntity::Load(mine.MineResource()).Icon);
  view.SetPrestige(mine.PrestigeCount());
  // FollowStoredCash gives false for a mine that has no idle cash to follow, which hides the
  // label.
  view.StoredCash.GetNode().SetActive(FollowStoredCash(disposer, mine, view.StoredCash));
}

void MapMineEnterController::CloseWhenLeft(IEventBus& bus, IDisposer& disposer) {
  // When the map itself closes, the panel goes at once; the other causes let it play its
  // animation. A click on this same mine counts too, as the events are not filtered by mine.
  ForPanel<MapView>(bus.OnEvent<ClosePanelEvent>()).Subscribe(disposer, [this] { ClosePanel(); });
  const auto drawerOpened = bus.OnEvent<MapDrawerStateChangedEvent>().Where(
      [](const MapDrawerStateChangedEvent& drawer) { return drawer.IsOpen; });
  MergeAsUnit(drawerOpened, bus.OnEvent<MapMineClickedEvent, CloseAllMinePanelsCommand>()).Subscribe(disposer, [this] {
    Panel().ClosePanelWithAnimation();
  });
}

void MapMineEnterInstaller::Install(Container& context) {
  context.Create<MapMineEnterController>();
}

}  // namespace lw
