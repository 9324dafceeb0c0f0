#pragma once

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "map/view/map_interfaces.h"
#include "map/view/zoom_scaling_view.h"

namespace lw {

class MapView;

// A building on the map: the building itself, and a sign above it with its name. Both open the feature.
class MapBuildingView final : public MapUiZoomScalingView {
 public:
  Button& OpenButton = Child<Button>("Zoom/OpenButton");
  Button& BuildingButton = Child<Button>("BuildingButton");
};

// Puts the features' buildings on the map while it is open. The map's template must have a node for each.
class MapBuildingsController {
 public:
  LW_INJECT(MapBuildingsController(MapView& map, All<IMapBuilding> buildings, IDisposer& disposer));
};

}  // namespace lw
