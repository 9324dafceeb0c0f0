/*
 * Two controllers share one elevator model: the first runs the view in the scene, the second the
 * info panel. They do not call each other; the first publishes OpenInfoPanelCommand and the second
 * opens on it. Both keep plain references, so the model and the other objects passed in must
 * outlive them.
 */
#pragma once

#include "domain/mine_states.h"
#include "mine/production/info_panel/info_panel_controller.h"

namespace lw {

class ElevatorModel;
class ElevatorView;
class WorkerLooks;
class IElevatorTutorialModel;
class ITutorialModel;
struct CorridorConfig;
struct SurfaceConfig;

// Shows the elevator's trips, starts one when the operator is tapped or the manager clicks, and reveals the elevator
// step by step in the first minutes of a mine.
class ElevatorController final : public AbstractController {
 public:
  LW_INJECT(ElevatorController(ElevatorModel& model, ElevatorView& view, const CorridorConfig& corridors,
                               const SurfaceConfig& config, ITutorialModel& tutorial,
                               IElevatorTutorialModel& elevatorTutorial, const WorkerLooks& looks));

 private:
  // Draws the stored position, load and state before it listens for changes.
  void BindTrips();
  void BindOperator(const ITutorialModel& tutorial);
  void OnElevatorBoyClicked();
  void SetupTutorial(const ITutorialModel& tutorial, const IElevatorTutorialModel& elevatorTutorial);

  // Starts the movement or animation that belongs to a state, with its duration taken from the
  // model.
  void SetViewAccordingToState(ElevatorState state);
  void ShowLoading();
  // Read anew at each call, because upgrades and boosts can change it.
  double Capacity() const;

  ElevatorModel& model_;
  ElevatorView& view_;
  const CorridorConfig& corridors_;
};

// The elevator's stats and upgrade.
class ElevatorInfoPanelController final : public AbstractInfoPanelController {
 public:
  LW_INJECT(ElevatorInfoPanelController(const InfoPanelServices& services, ElevatorModel& model,
                                        ITutorialModel& tutorial, IElevatorTutorialModel& elevatorTutorial));

 private:
  void OnSwipedTo() override { Show(); }
  void Show();

  ElevatorModel& model_;
  const ITutorialModel& tutorial_;
  const IElevatorTutorialModel& elevatorTutorial_;

  // These initializers run after the base class is built and in the order of declaration, so
  // moving a line changes the order in which the rows are added.
  UpgradeStatsController& total_ = AddStatRow(DisplayedElevatorStat::TotalTransportation);
  UpgradeStatsController& load_ = AddStatRow(DisplayedElevatorStat::Load);
  UpgradeStatsController& speed_ = AddStatRow(DisplayedElevatorStat::MovementSpeed);
  UpgradeStatsController& loadingSpeed_ = AddStatRow(DisplayedElevatorStat::Loadingspeed);
};

}  // namespace lw
