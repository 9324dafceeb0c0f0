#pragma once

#include <functional>
#include <vector>

#include "domain/cash_type.h"
#include "domain/manager_types.h"
#include "framework/panels/panel_controller.h"
#include "framework/scenes/game_roots.h"
#include "mine/production/info_panel/info_panel_config.h"
#include "mine/production/info_panel/info_panel_view.h"
#include "mine/production/info_panel/upgrade_stats.h"

namespace lw {

class ISwipeMineAreaModel;
class RewardFlights;
class SwipeMineAreaController;

// The statistics panel of each kind of area, as the panels made themselves; for features that put something in them.
// A panel is made when it first opens, so what a feature adds waits for that.
class MineStatsInfoPanels final {
 public:
  using Filler = std::function<void(MineStatsInfoPanelView&)>;

  LW_INJECT(MineStatsInfoPanels()) = default;

  void Register(ManagerArea area, MineStatsInfoPanelView& view);
  // Null until the area's panel is made.
  MineStatsInfoPanelView* Get(ManagerArea area) const { return views_[Index(area)]; }
  // Runs `fill` on the area's panel: at once if it exists, else as it is made.
  void WhenMade(ManagerArea area, Filler fill);

 private:
  static std::size_t Index(ManagerArea area) { return static_cast<std::size_t>(area) % 3; }

  MineStatsInfoPanelView* views_[3] = {};
  std::vector<Filler> fillers_[3];
};

// What every info panel works with. The game level binds it.
struct InfoPanelServices {
  using SwipeControllers = Factory<SwipeMineAreaController(ISwipeNavigationView&)>;

  LW_INJECT(InfoPanelServices(const MineStatsInfoPanelConfig& config, GameRoot<GameRoots::Shared> root,
                              lw::CashType cashType, ISwipeMineAreaModel& swipe, SwipeControllers swipeControllers,
                              RewardFlights& flights, MineStatsInfoPanels& panels))
      : Config(config),
        Root(root),
        CashType(cashType),
        Swipe(swipe),
        SwipeControllerFactory(std::move(swipeControllers)),
        Flights(flights),
        Panels(panels) {}

  const MineStatsInfoPanelConfig& Config;
  Node& Root;
  lw::CashType CashType;
  ISwipeMineAreaModel& Swipe;
  SwipeControllers SwipeControllerFactory;
  const RewardFlights& Flights;
  MineStatsInfoPanels& Panels;
};

// The panel of one kind of area, which it makes itself, with its upgrade part and its place in the ring of areas that
// the player swipes through. A subclass adds its rows once, and binds them at each opening:
//
//   UpgradeStatsController& load_ = AddStatRow(DisplayedElevatorStat::Load);
//
//   void OnSwipedTo() override {
//     IDisposer& shown = OpenFor(upgrade_);
//     load_.SetToStat(elevator_.CapacityStat(), upgrade_);
//     elevator_.Level().Subscribe(shown, [this](int level) { Panel().SetHeadLineText(...); });
//   }
//
// All bindings end when the panel closes, so a hidden panel costs nothing; its view and rows are made when it first
// opens, so a mine whose panels stay closed never makes them.
class AbstractInfoPanelController : public LegacyLazyPanelController<MineStatsInfoPanelView> {
 protected:
  AbstractInfoPanelController(const InfoPanelServices& services, ManagerArea area);

  // Rows appear in the order in which they are added.
  template <class DisplayedStat>
  UpgradeStatsController& AddStatRow(DisplayedStat stat) {
    return AddRow(services_.Config.EntryFor(stat));
  }

  // Opens the panel, or turns the open one, to an area. The result ends when it closes or turns to another.
  IDisposer& OpenFor(AbstractUpgradeableModel& upgrade, int tier = 1);
  // The player has stepped to this kind of area from a neighbouring panel.
  virtual void OnSwipedTo() = 0;

  // Lets a milestone's super cash fly from the panel to the HUD.
  void GainSuperCash(double amount);

  void OnPanelClosed() override;
  void OnDispose() override { Unbind(); }

  const InfoPanelServices& services_;

 private:
  struct Row {
    const DisplayedStatEntry* Entry;
    UpgradeStatsController* Controller;
  };

  void InitializeView() override;
  UpgradeStatsController& AddRow(const DisplayedStatEntry& entry);
  void Unbind();

  ManagerArea area_;
  SwipeMineAreaController* swipeController_ = nullptr;
  std::vector<Row> rows_;
  CompositeDisposable shown_;
};

}  // namespace lw
