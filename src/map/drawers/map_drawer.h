#pragma once

#include "engine/container/inject.h"
#include "framework/panels/panel_controller.h"
#include "map/drawers/map_drawer_view.h"

namespace lw {

class IMineModelContainer;
class ISubContextFactory;
class MapView;
class UnlockedMineModel;
struct Savegame;

// Each change of IsOpen publishes MapDrawerStateChangedEvent.
class IMapDrawerModel {
 public:
  // The way in which it slides to open.
  enum class OpenDirection { Left = 0, Right = 1 };

  virtual ~IMapDrawerModel() = default;

  virtual OpenDirection Direction() const = 0;
  virtual ReactiveProperty<bool> IsOpen() const = 0;
};

// It closes when its context ends, so that whoever counts open drawers stays right.
class MapDrawerModel : public Implements<IMapDrawerModel> {
 public:
  MapDrawerModel(OpenDirection direction, IEventBus& bus, IDisposer& disposer);

  OpenDirection Direction() const override { return direction_; }
  ReactiveProperty<bool> IsOpen() const override { return isOpen_; }

 private:
  OpenDirection direction_;
  ReactiveProperty<bool> isOpen_;
};

// A tap on the handle toggles the drawer; a drag moves it along, and lets it finish the way it last went. The drawer
// counts as an open panel exactly while it is open, and only one is open at a time.
class MapDrawerController : public PanelController<MapDrawerView> {
 public:
  bool IsVisible() override { return model_.IsOpen().Value(); }
  void ClosePanel() override;

 protected:
  MapDrawerController(IMapDrawerModel& model, MapDrawerView& view, IEventBus& bus, IDisposer& disposer);

  // The first touch of the handle, which is when the rows are built.
  Observable<Unit> OnFirstTouch() const;

 private:
  struct Gesture {
    bool Opens = false;
    float SwipedDistance = 0;
    float Progress = 0;
    // The latest movement, positive towards the state that the gesture leads to.
    float LastStep = 0;
  };

  void OnBackButtonPressed() override { ClosePanel(); }
  void OnDrag(const PointerEvent& event);
  void OnPointerUp();

  IMapDrawerModel& model_;
  Gesture gesture_;
};

// The normal mines that have a row in the drawers, in ascending order.
std::vector<UnlockedMineModel*> DrawerMines(const IMineModelContainer& models);

// Opens the prestige drawer's context with the map, and from the second mine on that of the collect drawer.
class MapDrawerInitializer final : public Implements<IInitializable> {
 public:
  LW_INJECT(MapDrawerInitializer(MapView& map, Savegame& savegame, ISubContextFactory& contexts));

  void Initialize() override;

 private:
  MapView& map_;
  const Savegame& savegame_;
  ISubContextFactory& contexts_;
};

}  // namespace lw
