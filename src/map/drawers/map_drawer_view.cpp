/*
 * Draws a drawer at a given openness, from 0 for closed to 1 for open, and animates it towards
 * either end. Slide sets the position and the direction, Update carries on from there, and both go
 * through SetOpenness, which moves the slider and the camera together.
 */
#include "map/drawers/map_drawer_view.h"

#include "engine/core/numeric.h"
#include "map/camera/map_camera.h"
#include "map/view/map_view.h"
#include "mine/economy/mine_models.h"
#include "mine/economy/mine_resources.h"

namespace lw {

std::vector<std::type_index> MapAndDrawerViewTypes() {
  return {typeid(MapView), typeid(PrestigeDrawerView), typeid(CollectDrawerView)};
}

void AbstractMapDrawerItemView::SetMine(const AbstractMineModel& mine) {
  GetNode().SetName("Mine" + std::to_string(mine.MineNumber()));
  Child<Image>("Ore").SetSprite(MineResourceEntity::Load(mine.MineResource()).Icon);
  Child<Label>("MineName").SetText(mine.MineName());
}

void MapDrawerView::Inject(MapCameraProxy& camera) {
  camera_ = camera;
}

void MapDrawerView::ResetView() {
  // A closing that is complete and held puts the drawer at 0 with no animation left to run.
  Slide(false, 1, true);
  SetShinnyEffectVisible(false);
  TutorialArrow.SetActive(false);
}

void MapDrawerView::Slide(bool opening, float progress, bool held) {
  isOpening_ = opening;
  // A closing at 0.25 of its course leaves the drawer 0.75 open.
  SetOpenness(opening ? Clamp01(progress) : 1 - Clamp01(progress));
  SetUpdating(!held);
}

void MapDrawerView::Update(float deltaSeconds) {
  const float step = deltaSeconds / Data().Float("seconds");
  SetOpenness(Clamp01(openness_ + (isOpening_ ? step : -step)));
  SetUpdating(isOpening_ ? openness_ < 1 : openness_ > 0);
}

void MapDrawerView::SetOpenness(float openness) {
  // The camera gets only the change since the last call, so this has to come before openness_ is
  // overwritten. Going back to 0 thus takes back all earlier pushes.
  if (camera_) camera_->Push((openness - openness_) * Data().Float("camera-travel"));
  openness_ = openness;
  slider_.SetX(openness * Data().Float("travel"));
  containerParent_.SetActive(openness > 0);
}

}  // namespace lw
