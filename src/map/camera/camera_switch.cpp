#include "map/camera/camera_switch.h"

#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"
#include "engine/scene/node.h"
#include "framework/panels/open_panel_count.h"
#include "map/model/map_events.h"
#include "utility/logging/crash_reporter.h"
#include "utility/text/format.h"

namespace lw {
namespace {

struct SceneCameras {
  Handle<Camera> Mine;
  Handle<Camera> Map;
};

}  // namespace

CameraSwitchService::CameraSwitchService(IEventBus& bus, IDisposer& disposer) : bus_(bus) {
  bus.OnEvent<OpenMapCommand, RequestUnhideMapEvent>().Subscribe(disposer, [this] { ActivateMapCamera(); });
}

void CameraSwitchService::RegisterCameras(Camera& mine, Camera& map) {
  ProcessWide<SceneCameras>() = {mine, map};
}

void CameraSwitchService::ActivateMapCamera() {
  Activate(VTLCameraType::MapCamera, false);
}

void CameraSwitchService::ActivateMainCamera(bool forceUpdate) {
  Activate(VTLCameraType::MainCamera, forceUpdate);
}

VTLCameraType CameraSwitchService::ActiveCameraType() {
  const Camera* mine = MainCamera();
  return mine && !mine->IsEnabled() ? VTLCameraType::MapCamera : VTLCameraType::MainCamera;
}

Camera* CameraSwitchService::GetCamera(VTLCameraType cameraType) {
  switch (cameraType) {
    case VTLCameraType::MainCamera: return ProcessWide<SceneCameras>().Mine.Get();
    case VTLCameraType::MapCamera: return ProcessWide<SceneCameras>().Map.Get();
  }
  throw ArgumentOutOfRangeError("cameraType: " + EnumName(cameraType));
}

void CameraSwitchService::Activate(VTLCameraType type, bool forceUpdate) {
  if (!MainCamera() || !MapCamera()) {
    return CrashReporterWrapper::RecordCustomException(MainCamera() ? "Map Camera is null" : "Main Camera is null",
                                                       Format("time passed: {0}", FrameLoop::UnscaledTime()));
  }
  if (!forceUpdate && ActiveCameraType() == type) return;
  MainCamera()->SetEnabled(type == VTLCameraType::MainCamera);
  MapCamera()->SetEnabled(type == VTLCameraType::MapCamera);
  bus_.Publish(CameraSwitchedEvent{type, GetCamera(type)});
}

MineViewVisibilityModel::MineViewVisibilityModel(IOpenPanelCountService& panels, IEventBus& bus, IDisposer& disposer) {
  const auto camera = bus.OnEvent<CameraSwitchedEvent>()
                          .Select([](const CameraSwitchedEvent& event) { return event.CameraType; })
                          .StartWith(CameraSwitchService::ActiveCameraType());
  const auto isSeen = [](VTLCameraType active, int covers) {
    return active == VTLCameraType::MainCamera && covers < 1;
  };
  shouldShowMine_ = CombineLatest(camera, panels.FullscreenOpenPanelCount(), isSeen).ToReadOnlyProperty(disposer);
}

MineViewVisibilityController::MineViewVisibilityController(GameRoot<GameRoots::Mine> mineRoot,
                                                           MineViewVisibilityModel& model) {
  model.ShouldShowMine().Subscribe(Disposer(), [mineRoot](bool show) { mineRoot->SetActive(show); });
}

}  // namespace lw
