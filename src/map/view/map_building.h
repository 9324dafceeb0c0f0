#pragma once

#include <string>
#include <string_view>

#include "engine/container/inject.h"
#include "engine/core/errors.h"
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

// What the map's template must hold below `area` for a feature, which `owner` names in the error ("the mainland"): a
// missing node, or one without the component, is a content error.
Node& MapTemplateNode(const Node& area, std::string_view path, std::string_view owner);
template <class T>
T& MapTemplatePart(const Node& area, std::string_view path, std::string_view owner) {
  T* part = MapTemplateNode(area, path, owner).Get<T>();
  if (!part) throw ContentError("views/map/map.xml", 0, std::string(owner) + " has no " + std::string(path));
  return *part;
}

// The map's view is pooled: a second opening finds the view that the first put on the node.
template <class T>
T& PooledMapView(Node& node) {
  if (T* view = node.Get<T>()) return *view;
  return node.Add<T>();
}

// Puts the features' buildings and areas on the map while it is open. The map's template must have a node for each.
class MapBuildingsController {
 public:
  LW_INJECT(MapBuildingsController(MapView& map, All<IMapBuilding> buildings, All<IMapArea> areas,
                                   IDisposer& disposer));
};

}  // namespace lw
