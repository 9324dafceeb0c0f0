#pragma once

#include "mine/production/info_panel/info_panel_controller.h"

namespace lw {

class CorridorModel;

// The one info panel that all shafts share.
class CorridorInfoPanelController final : public AbstractInfoPanelController {
 public:
  LW_INJECT(CorridorInfoPanelController(const InfoPanelServices& services))
      : AbstractInfoPanelController(services, ManagerArea::Corridor) {}

  // Opens the panel for the shaft, or turns the open one to it.
  void Show(CorridorModel& corridor);

 private:
  void OnSwipedTo() override;

  UpgradeStatsController& totalGain_ = AddStatRow(DisplayedCorridorStat::CorridorTotalProduction);
  UpgradeStatsController& numberOfWorkers_ = AddStatRow(DisplayedCorridorStat::NumberOfWorkers);
  UpgradeStatsController& walkingSpeed_ = AddStatRow(DisplayedCorridorStat::WorkerSpeed);
  UpgradeStatsController& gainPerSecond_ = AddStatRow(DisplayedCorridorStat::WorkerGainPerSecond);
  UpgradeStatsController& capacity_ = AddStatRow(DisplayedCorridorStat::WorkerCapacity);
};

}  // namespace lw
