/*
 * Resizes map UI with the camera's view on enabling and in late updates, and reports when the size
 * has reached its upper limit.
 */
#include "map/view/zoom_scaling_view.h"

#include <algorithm>

#include "engine/reactive/timers.h"
#include "map/camera/camera_switch.h"

namespace lw {
namespace {

constexpr float UiZoomSizeFactor = 0.3f;
constexpr float UiZoomMinSize = 1.5f;
constexpr float UiZoomMaxSize = 2.4f;

}  // namespace

MapUiZoomScalingView::MapUiZoomScalingView() {
  EveryLateUpdate().Subscribe(*this, [this] {
    if (IsRunning()) FollowCamera();
  });
}

float MapUiZoomScalingView::SizeAt(float viewSize) {
  // A view size of 6 gives 1.8; one of 4 would give 1.2 and is raised to 1.5, and one of 10 is
  // held at 2.4.
  return std::clamp(viewSize * UiZoomSizeFactor, UiZoomMinSize, UiZoomMaxSize);
}

void MapUiZoomScalingView::FollowCamera() {
  const Camera* camera = CameraSwitchService::MapCamera();
  // With no map camera, the last size and zoom state stay.
  if (!camera) return;
  const float size = SizeAt(ViewSizeOf(*camera));
  if (size != zoomScalingTransform_.Scale().X) zoomScalingTransform_.SetScale(size);
  isZoomed_.Set(size < UiZoomMaxSize);
}

}  // namespace lw
