#pragma once

#include "engine/reactive/subject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_view.h"
#include "framework/views/view_pool.h"

namespace lw {

class AbstractMineModel;
class MapCameraProxy;

// The map and its two drawers: the parents of a panel that opens over them.
std::vector<std::type_index> MapAndDrawerViewTypes();

// A button that also reports sideways drags.
class DrawerHandle final : public Button {
 public:
  Observable<PointerEvent> OnDragged() const { return drags_; }

 private:
  Axes DragAxes() const override { return {.X = true}; }
  void OnDrag(const PointerEvent& event) override { drags_.OnNext(event); }

  Subject<PointerEvent> drags_;
};

// One mine's row in a drawer.
class AbstractMapDrawerItemView : public View {
 public:
  void SetMine(const AbstractMineModel& mine);

  Image& BackgroundGraphic = Child<Image>("Background");
};

// A drawer at the edge of the screen. Its template has it closed, and says in data-travel how far it slides.
class MapDrawerView : public BasePanelView, public IPooledView {
 public:
  void Inject(MapCameraProxy& camera);
  void ResetView() override;
  std::vector<std::type_index> ParentViewTypes() const override { return MapAndDrawerViewTypes(); }

  // Shows the opening or the closing at that share of its course, and plays on from there unless it is held.
  void Slide(bool opening, float progress, bool held);
  void SetShinnyEffectVisible(bool visible) { shinnyEffect_.SetActive(visible); }

  DrawerHandle& OpenDrawerButton = Attach<DrawerHandle>("Handle");
  Button& CloseButton = Child<Button>("CloseDrawer");
  // Covers the rest of the screen.
  Button& BigCloseButton = Child<Button>("Outside");
  // The arrow over the handle.
  Node& TutorialArrow = Child("Handle/TutorialArrow");
  Node& ItemLayout = Child("Rows");

 private:
  void Update(float deltaSeconds) override;
  void OnDisable() override { SetOpenness(0); }
  void SetOpenness(float openness);

  Node& slider_ = Child("Slider");
  Node& containerParent_ = Child("Content");
  Node& shinnyEffect_ = Child("Shine");
  Handle<MapCameraProxy> camera_;
  float openness_ = 0;
  bool isOpening_ = false;
};

class PrestigeDrawerView final : public MapDrawerView {};

class CollectDrawerView final : public MapDrawerView {
 public:
  // The two videos for all continents.
  Node& CollectAndBoostEverything = Child("Everything");
};

}  // namespace lw
