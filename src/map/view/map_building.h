#pragma once

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "map/view/map_interfaces.h"
#include "map/view/zoom_scaling_view.h"

namespace lw {

class MapView;

// A building on the map: the building itself, and a sign above it with its name. Both open the feature. A building's
// template may add a tutorial arrow over the sign, a padlock and a banner; they are null where it has none.
class MapBuildingView final : public MapUiZoomScalingView {
 public:
  Button& OpenButton = Child<Button>("Zoom/OpenButton");
  Button& BuildingButton = Child<Button>("BuildingButton");

  // Shows or hides the whole building.
  void SetIsVisible(bool visible) { GetNode().SetActive(visible); }
  void SetIsTutorialActive(bool active);
  void SetIsPadlockIconVisible(bool visible);
  void SetHeaderColor(Color color);

 private:
  Node* tutorialArrow_ = OptionalChild("TutorialArrow");
  Node* padlock_ = OptionalChild("Padlock");
  Image* banner_ = OptionalChild<Image>("Zoom/OpenButton");
};

// Puts the features' buildings and areas on the map while it is open. The map's template must have a node for each.
class MapBuildingsController {
 public:
  LW_INJECT(MapBuildingsController(MapView& map, All<IMapBuilding> buildings, All<IMapArea> areas,
                                   IDisposer& disposer));
};

}  // namespace lw
