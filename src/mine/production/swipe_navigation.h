#pragma once

#include "domain/manager_types.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

// Stepping from the open panel of one area of the mine to that of its neighbour.

namespace lw {

class CorridorModel;
class ICorridorProvider;
class ICustomLifecycle;
class ISwipeDetectionService;
class ITutorialModel;
class Node;

enum class MineStatInfoNavigateDirection { Left, Right };

// Each area has two panels.
enum class SwipePanelKind { Stats, Managers };

// The areas form a ring; to the right: the warehouse, the shafts from the top down, the elevator. Every panel that can
// show an area listens to PanelTrigger, and the camera follows.
class ISwipeMineAreaModel {
 public:
  virtual ~ISwipeMineAreaModel() = default;

  // Turns true for good once the player has learnt to use all three areas.
  virtual ReadOnlyProperty<bool> NavigationEnabled() const = 0;

  // A panel says what it shows. This announces nothing.
  virtual void CurrentArea(ManagerArea area, int tier) = 0;
  // Takes one step, and announces the new area.
  virtual void Navigate(MineStatInfoNavigateDirection direction) = 0;
  virtual Observable<ManagerArea> PanelTrigger() const = 0;

  // Which of the new area's panels is to open: that with its stats, except while the manager panel is open.
  virtual SwipePanelKind PanelKind() const = 0;
  virtual void SetPanelKind(SwipePanelKind kind) = 0;

  // The shaft, when that area is a shaft.
  virtual int CorridorTier() const = 0;
  virtual CorridorModel* CorridorModelToDisplay() const = 0;
};

class SwipeMineAreaModel final : public Implements<ISwipeMineAreaModel> {
 public:
  LW_INJECT(SwipeMineAreaModel(ICorridorProvider& corridors, ITutorialModel& tutorial, IDisposer& disposer));

  ReadOnlyProperty<bool> NavigationEnabled() const override { return navigationEnabled_; }

  void CurrentArea(ManagerArea area, int tier) override;
  void Navigate(MineStatInfoNavigateDirection direction) override;
  Observable<ManagerArea> PanelTrigger() const override { return trigger_; }

  SwipePanelKind PanelKind() const override { return panelKind_; }
  void SetPanelKind(SwipePanelKind kind) override { panelKind_ = kind; }

  int CorridorTier() const override { return tier_; }
  CorridorModel* CorridorModelToDisplay() const override;

 private:
  void NavigateLeft();
  void NavigateRight();

  ICorridorProvider& corridors_;
  ReadOnlyProperty<bool> navigationEnabled_;
  Subject<ManagerArea> trigger_;
  SwipePanelKind panelKind_ = SwipePanelKind::Stats;
  ManagerArea area_{};
  int tier_ = 1;
};

// A panel with an arrow button on each side.
class ISwipeNavigationView {
 public:
  virtual ~ISwipeNavigationView() = default;

  virtual Observable<Unit> NavigationButtonLeft() const = 0;
  virtual Observable<Unit> NavigationButtonRight() const = 0;
  virtual void SetNavigationAvailable(bool available) = 0;

  // Where a swipe has to start.
  virtual Node& StatViewContainer() const = 0;
};

// Turns one panel's arrows and swipes into steps, while it is active. The panel's controller makes it with a
// SwipeMineAreaController::Factory.
class SwipeMineAreaController final {
 public:
  using Factory = lw::Factory<SwipeMineAreaController(ISwipeNavigationView&)>;

  LW_INJECT(SwipeMineAreaController(ISwipeNavigationView& view, ISwipeMineAreaModel& model,
                                    ISwipeDetectionService& swipes, ICustomLifecycle& lifecycle));

  void ActivateSwipe();
  void DeactivateSwipe();

 private:
  ISwipeNavigationView& view_;
  ISwipeMineAreaModel& model_;
  ISwipeDetectionService& swipes_;
  ICustomLifecycle& lifecycle_;
};

}  // namespace lw
