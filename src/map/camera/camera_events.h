#pragma once

#include "engine/core/enum.h"

namespace lw {

class Camera;

// Scroll up to the surface, and down to the deepest shaft.
struct CameraScrollToTopCommandEvent {};
struct CameraScrollToBottomCommandEvent {};

// The main camera is the one that looks at the mine.
LW_ENUM(VTLCameraType, MainCamera = 0, MapCamera = 1);
struct CameraSwitchedEvent {
  VTLCameraType CameraType = VTLCameraType::MainCamera;
  lw::Camera* Camera = nullptr;
};

}  // namespace lw
