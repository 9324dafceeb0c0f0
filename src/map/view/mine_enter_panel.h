#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/contexts/view_context.h"
#include "map/view/notifications.h"

namespace lw {

// Which mines have an enter panel open. A mine may have two for a moment, while one closes and the next opens.
class IMapMineEnterResourceState {
 public:
  virtual ~IMapMineEnterResourceState() = default;

  // The mine of each panel that opens or closes.
  virtual Observable<MineResource> ActiveMineResource() const = 0;
  virtual bool IsMineResourceShown(MineResource resource) const = 0;
};

class IMapMineEnterResourceService {
 public:
  virtual ~IMapMineEnterResourceService() = default;

  virtual void ShowMapMineEnter(MineResource resource) = 0;
  virtual void HideMapMineEnter(MineResource resource) = 0;
};

class MapMineEnterResourceService final : public Implements<IMapMineEnterResourceService, IMapMineEnterResourceState> {
 public:
  Observable<MineResource> ActiveMineResource() const override { return activeMineResource_; }
  bool IsMineResourceShown(MineResource resource) const override;
  void ShowMapMineEnter(MineResource resource) override;
  void HideMapMineEnter(MineResource resource) override;

 private:
  Subject<MineResource> activeMineResource_;
  std::vector<MineResource> activeMineResources_;
};

// A bubble that points at the node it hangs on. It has the same size at any zoom, and shifts to stay on the screen.
class MapMineEnterView final : public PanelView {
 public:
  MapMineEnterView();

  std::vector<std::type_index> ParentViewTypes() const override;
  void SetPrestige(int count);

  Image& Icon = Child<Image>("Ore");
  Label& MineName = Child<Label>("MineName");
  Label& StoredCash = Child<Label>("StoredCash");
  MapMineNotificationView& Notification = Attach<MapMineNotificationView>("Notification");
  Button& EnterButton = Child<Button>("EnterMine");

 private:
  void FollowMine();

  Node& follower_ = Child("Follower");
  Node& bubble_ = Child("Bubble");
  Node& tail_ = Child("Tail");
};

class MapMineEnterController final : public PanelController<MapMineEnterView> {
 public:
  LW_INJECT(MapMineEnterController(MapMineEnterView& view, UnlockedMineModel& mine,
                                   MapMineNotificationModel& notifications, INotificationTransformProvider& anchors,
                                   IMapMineEnterResourceService& openPanels, IEventBus& bus, IDisposer& disposer));

 private:
  void ShowMine(const UnlockedMineModel& mine, IDisposer& disposer);
  void CloseWhenLeft(IEventBus& bus, IDisposer& disposer);
};

// Its arguments are the mine, as an UnlockedMineModel, and its MapMineNotificationModel.
class MapMineEnterInstaller final : public UiViewInstaller<MapMineEnterView> {
 public:
  using Arguments = TypeList<UnlockedMineModel, MapMineNotificationModel>;

 private:
  void Install(Container& context) override;
};

}  // namespace lw
