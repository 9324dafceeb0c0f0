/*
 * Builds the mine and map cameras from one template and hands both to the CameraSwitchService. The
 * service and the camera configs belong to the project container, the cameras and their models to
 * the game's, and the Ready step activates the main camera.
 */
#include "app/wiring.h"
#include "engine/container/bind_singles.h"
#include "framework/contexts/config_binding.h"

#include "framework/views/view_bindings.h"
#include "map/camera/camera_switch.h"
#include "map/camera/map_camera.h"
#include "map/camera/mine_camera.h"

namespace lw {

void WireCameras(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindConfig<MineCameraMovementConfig>(project, "mine_camera");
    BindConfig<MapCameraConfig>(project, "map_camera");
    project.BindSingle<CameraSwitchService>().NonLazy();
  });

  wiring.Bind(Phase::Cameras, [](Container& game) {
    // The template must hold nodes called MineCamera and MapCamera, as each Find result is used
    // directly.
    const Node& cameras = BuildTemplate("map/cameras", SceneOf(game));
    auto& mineCamera = cameras.Find("MineCamera")->Add<CameraMovementView>();
    game.BindInstance(mineCamera);
    auto& mapCamera = cameras.Find("MapCamera")->Add<MapCameraProxy>(game.Resolve<MapCameraConfig>());
    game.BindInstance(mapCamera);
    // The service is bound in the project container, so the game's cameras are passed to it here,
    // once both components exist.
    CameraSwitchService::RegisterCameras(mineCamera.Camera(), mapCamera.Camera());
    BindSingles<CameraMovementModel, MineShaftDepths, MineViewVisibilityModel>(game);
  });
  wiring.Create(Phase::Surface, [](Container& game) {
    game.Instantiate<CameraMovementController>();
    game.Instantiate<CameraShakerController>();
  });
  wiring.Create(Phase::MineModels, [](Container& game) { game.Instantiate<MineViewVisibilityController>(); });
  wiring.Create(Phase::Ready, [](Container& game) { game.Resolve<CameraSwitchService>().ActivateMainCamera(true); });
}

}  // namespace lw
