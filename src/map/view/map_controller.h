#pragma once

#include "framework/contexts/view_context.h"
#include "framework/views/view_pool.h"
#include "map/drawers/collect_drawer.h"
#include "map/view/map_view.h"

namespace lw {

class ICustomLifecycle;
class IImpossibleIslandTutorialModel;
class IMainlandUnlockTutorial;
class ILogger;
class INotificationTransformUpdater;
class MapCameraProxy;
class MapMineInfoView;
class MapMineNotificationView;

// Aims the camera, passes taps on, turns the mines' requests into commands of the model, and closes the map.
class MapController final : public PanelController<MapView> {
 public:
  LW_INJECT(MapController(MapView& view, MapFocus focus, MapModel& model, MapCameraProxy& camera,
                          INotificationTransformUpdater& anchors, IEventBus& bus, IDisposer& disposer,
                          ILogger& logger));

 private:
  struct Shot {
    Vec2 Position;
    float ViewSize = 0;
  };

  void OnBackButtonPressed() override;
  void WatchTaps();
  void WatchRequests();
  void EnterMine(int mineId);

  // Nothing when the camera is to stay where it is.
  std::optional<Shot> ShotOf(MapFocus focus) const;
  const Node* GetMapFocusTransform(MapFocus focus) const;
  void SetFocus(MapFocus focus);
  void MoveCameraTo(MapFocus focus);
  void ClearTheHandlesSoon();
  void ClearTheHandles();
  void QuietTheBubblesOverSigns();

  MapModel& model_;
  MapCameraProxy& camera_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ILogger& logger_;
  ICustomLifecycle& cameraMove_;
  SerialDisposable handleClearing_;
  int openDrawerCount_ = 0;
};

// The template of a mine's panel on the map, whose views are pooled in the game level.
constexpr const char* MapMineEnterTemplate = "map/mine_enter";

// Builds all that stands on the map from the present models. Its argument is the MapFocus.
class MapInstaller final : public UiViewInstaller<MapView> {
 public:
  using Arguments = TypeList<MapFocus>;

 private:
  void Install(Container& context) override;
};

// Opens the map on request, unless it is open.
class MapInitializer {
 public:
  // While the mainland's hire tutorial runs, the map opens on the whole of it rather than on the open mine; while the
  // island's purchase waits, on the island.
  LW_INJECT(MapInitializer(IViewContextFactory<MapInstaller>& maps, const IMainlandUnlockTutorial* mainland,
                           const IImpossibleIslandTutorialModel* island,
                           IViewPool<MapDrawerCollectItemView>& collectRows,
                           IViewPool<MapMineCollectButtonView>& collectButtons, IViewPool<MapMineInfoView>& mineInfos,
                           IViewPool<MapMineNotificationView>& notifications, IEventBus& bus, IDisposer& disposer));

 private:
  void Open(MapFocus focus);
  void LetGoOfIdleMapViews();

  IViewContextFactory<MapInstaller>& maps_;
  const IMainlandUnlockTutorial* mainland_;
  const IImpossibleIslandTutorialModel* island_;
  // The pools of the game's that the open map alone draws from.
  std::vector<ViewStore*> mapOnly_;
  SubContext map_;
  SerialDisposable release_;
};

}  // namespace lw
