#include "map/view/map_building.h"

#include <string>

#include "engine/core/errors.h"
#include "map/view/map_view.h"

namespace lw {

MapBuildingsController::MapBuildingsController(MapView& map, All<IMapBuilding> buildings, IDisposer& disposer) {
  for (IMapBuilding* building : buildings) {
    Node* node = map.GetNode().Find("Buildings/" + std::string(building->NodeName()));
    if (!node)
      throw ContentError("views/map/map.xml", 0, "the map has no building " + std::string(building->NodeName()));
    auto& view = node->Add<MapBuildingView>();
    building->Attach(MergeAsUnit(view.OpenButton.OnClick(), view.BuildingButton.OnClick()), disposer);
  }
}

}  // namespace lw
