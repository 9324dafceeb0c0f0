#pragma once

#include "engine/reactive/property.h"
#include "engine/ui/view.h"

namespace lw {

// A piece of UI that stands on the map. It scales its child "Zoom" with the camera's view, within limits, so that it
// stays readable while the map zooms out.
class MapUiZoomScalingView : public View {
 public:
  MapUiZoomScalingView();

  static float SizeAt(float viewSize);

  // False once it cannot grow any more, and had better leave out its details.
  ReadOnlyProperty<bool> IsZoomed() const { return isZoomed_; }

 private:
  void OnEnable() override { FollowCamera(); }
  void FollowCamera();

  Node& zoomScalingTransform_ = Child("Zoom");
  ReactiveProperty<bool> isZoomed_;
};

}  // namespace lw
