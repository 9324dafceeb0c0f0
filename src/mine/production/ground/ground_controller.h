#pragma once

#include "mine/production/info_panel/info_panel_controller.h"

namespace lw {

class GroundModel;
class GroundView;
class GroundWorkerController;
class GroundWorkerModel;
class GroundWorkerView;
class IElevatorTutorialModel;
class IManagerHiringTutorialModel;
class ITutorialModel;
struct SurfaceConfig;

// Shows the ground with a view and a controller for each worker, and reveals it when the first ore has come up.
class GroundController final : public AbstractController {
 public:
  using WorkerControllers = Factory<GroundWorkerController(GroundWorkerModel&, GroundWorkerView&)>;

  LW_INJECT(GroundController(GroundModel& model, GroundView& view, WorkerControllers workers,
                             const SurfaceConfig& config, ITutorialModel& tutorial,
                             IElevatorTutorialModel& elevatorTutorial, IManagerHiringTutorialModel& hiringTutorial));

  // For other tutorials. The hiring tutorial's arrow shows whatever they say.
  void SetManagerTutorialArrowVisible(bool visible) { arrowRequested_.Set(visible); }

 private:
  void BindStock(const ITutorialModel& tutorial);
  void BindGuide(const IElevatorTutorialModel& elevatorTutorial);
  void ShowUnloading(bool unloading);

  GroundModel& model_;
  GroundView& view_;
  ReactiveProperty<bool> arrowRequested_;
};

// The warehouse's stats and upgrade.
class GroundInfoPanelController final : public AbstractInfoPanelController {
 public:
  LW_INJECT(GroundInfoPanelController(const InfoPanelServices& services, GroundModel& model));

 private:
  void OnSwipedTo() override { Show(); }
  void Show();

  GroundModel& model_;
  UpgradeStatsController& total_ = AddStatRow(DisplayedGroundStat::TotalTransportation);
  UpgradeStatsController& workers_ = AddStatRow(DisplayedGroundStat::NumberOfWorkers);
  UpgradeStatsController& capacity_ = AddStatRow(DisplayedGroundStat::WorkerCapacity);
  UpgradeStatsController& loadingSpeed_ = AddStatRow(DisplayedGroundStat::WorkerLoadingSecond);
  UpgradeStatsController& walkingSpeed_ = AddStatRow(DisplayedGroundStat::WorkerWalkingSpeed);
};

}  // namespace lw
