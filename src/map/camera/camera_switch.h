#pragma once

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "engine/core/handle.h"
#include "engine/reactive/property.h"
#include "engine/scene/camera.h"
#include "framework/lifetime/base_classes.h"
#include "framework/scenes/game_roots.h"
#include "map/camera/camera_events.h"

namespace lw {

class IOpenPanelCountService;

// Keeps exactly one of the game scene's two cameras enabled. A request to open the map switches to the map's; the map
// switches back when it closes.
class CameraSwitchService {
 public:
  LW_INJECT(CameraSwitchService(IEventBus& bus, IDisposer& disposer));

  // Every game scene brings its own pair.
  static void RegisterCameras(Camera& mine, Camera& map);

  // A switch publishes CameraSwitchedEvent. Between two scenes it is refused, and noted with the crash reporter.
  void ActivateMapCamera();
  void ActivateMainCamera(bool forceUpdate);

  // The cameras are null between two scenes.
  static VTLCameraType ActiveCameraType();
  static Camera* GetCamera(VTLCameraType cameraType);
  static Camera* MainCamera() { return GetCamera(VTLCameraType::MainCamera); }
  static Camera* MapCamera() { return GetCamera(VTLCameraType::MapCamera); }

 private:
  void Activate(VTLCameraType type, bool forceUpdate);

  IEventBus& bus_;
};

// How far out a camera is zoomed: 5 shows the world in its natural size, 10 in half of it. This is half the height of
// the view on a 16:9 screen, in units of 96 pixels of the world.
inline constexpr float DefaultOrthographicCameraSize = 5;
inline float ViewSizeOf(const Camera& camera) {
  return DefaultOrthographicCameraSize / camera.Zoom();
}
inline void SetViewSize(Camera& camera, float size) {
  camera.SetZoom(DefaultOrthographicCameraSize / size);
}

class MineViewVisibilityModel {
 public:
  LW_INJECT(MineViewVisibilityModel(IOpenPanelCountService& panels, IEventBus& bus, IDisposer& disposer));

  // False while the map, or a full-screen panel, covers the mine.
  ReadOnlyProperty<bool> ShouldShowMine() const { return shouldShowMine_; }

 private:
  ReadOnlyProperty<bool> shouldShowMine_;
};

// Switches all below the mine's root off while nobody can see it.
class MineViewVisibilityController final : public AbstractController {
 public:
  LW_INJECT(MineViewVisibilityController(GameRoot<GameRoots::Mine> mineRoot, MineViewVisibilityModel& model));
};

}  // namespace lw
