/*
 * Binds the features' buildings and areas to the nodes of the map's template. Each building gets a
 * view on its node, then its visibility, its dressing and its clicks; an area gets the bare node.
 * Lookups go through MapTemplateNode, so a missing node throws and ends the set-up there.
 */
#include "map/view/map_building.h"

#include <string>

#include "engine/core/errors.h"
#include "map/view/map_view.h"

namespace lw {

void MapBuildingView::SetIsTutorialActive(bool active) {
  if (tutorialArrow_) tutorialArrow_->SetActive(active);
}

void MapBuildingView::SetIsPadlockIconVisible(bool visible) {
  if (padlock_) padlock_->SetActive(visible);
}

void MapBuildingView::SetHeaderColor(Color color) {
  if (banner_) banner_->SetColor(color);
}

namespace {

Node& MapNode(const MapView& map, const std::string& path) {
  return MapTemplateNode(map.GetNode(), path, "the map");
}

}  // namespace

Node& MapTemplateNode(const Node& area, std::string_view path, std::string_view owner) {
  Node* node = area.Find(path);
  if (!node) throw ContentError("views/map/map.xml", 0, std::string(owner) + " has no " + std::string(path));
  return *node;
}

MapBuildingsController::MapBuildingsController(MapView& map, All<IMapBuilding> buildings, All<IMapArea> areas,
                                               IDisposer& disposer) {
  for (IMapBuilding* building : buildings) {
    // A node name of "Bank" is looked up as "Buildings/Bank", whereas an area's name is taken from
    // the map's root.
    MapBuildingView& view =
        PooledMapView<MapBuildingView>(MapNode(map, "Buildings/" + std::string(building->NodeName())));
    building->IsVisible().Subscribe(disposer, [&view](bool visible) { view.SetIsVisible(visible); });
    building->Dress(view, disposer);
    // Both buttons merge into one stream, so the building cannot tell which was tapped.
    building->Attach(MergeAsUnit(view.OpenButton.OnClick(), view.BuildingButton.OnClick()), disposer);
  }
  for (IMapArea* area : areas) area->Attach(MapNode(map, std::string(area->NodeName())), disposer);
}

}  // namespace lw
