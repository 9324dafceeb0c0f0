#pragma once

#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class Button;
class CorridorInfoPanelController;
class CorridorModel;
class CorridorView;
class IManagerHiringTutorialModel;
class ITutorialModel;
class Node;
struct ElevatorStateChangedEvent;

// Keeps a shaft's view in step with its model, and opens its info panel and its manager's panel.
class CorridorController final : public AbstractController {
 public:
  LW_INJECT(CorridorController(CorridorModel& model, CorridorView& view, CorridorInfoPanelController& infoPanel,
                               ITutorialModel& tutorial, IManagerHiringTutorialModel& hiringTutorial));

  int Tier() const;

  // The view's node, the place of its manager's feet, and the button over its miners.
  Node& Transform() const;
  Node& ManagerPosition() const;
  Button& WorkerButton() const;

  // The hiring tutorial shows the arrow too, whatever is set here.
  void SetManagerTutorialArrowVisible(bool visible) { managerArrowRequested_.Set(visible); }

  // Whether the shaft's people are on screen: a shaft below the first screen gets its miners, and its manager his
  // figure, only once the mine is playable, and a shaft that the camera has left far behind lets them go again.
  ReadOnlyProperty<bool> IsStaffed() const { return isStaffed_; }
  void SetStaffed(bool staffed) { isStaffed_.Set(staffed); }

 private:
  void BindLevel(CorridorInfoPanelController& infoPanel);
  void BindStorage(ITutorialModel& tutorial);
  void BindManager(IManagerHiringTutorialModel& hiringTutorial);
  void OnElevatorStateChanged(const ElevatorStateChangedEvent& elevator);

  CorridorModel& model_;
  CorridorView& view_;
  // A shaft keeps its tier for as long as it exists.
  const int tier_;
  bool showsUnloading_ = false;
  ReactiveProperty<bool> managerArrowRequested_;
  ReactiveProperty<bool> isStaffed_{false};
};

}  // namespace lw
