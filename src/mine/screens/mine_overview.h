#pragma once

#include "domain/manager_types.h"
#include "framework/contexts/view_context.h"
#include "mine/economy/throughput.h"
#include "ui/widgets/level_button_view.h"

namespace lw {

class AbstractUpgradeableModel;
class CorridorInfoPanelController;
class CorridorModel;
struct CorridorOpenOverviewPanelEvent;
class ElevatorModel;
class GroundModel;
class IEventBus;
class TierModel;

// What the open mine's areas move by themselves at this moment: the managers' effects count, and an area without a
// manager does not.
class MineOverviewPanelModel {
 public:
  LW_INJECT(MineOverviewPanelModel(TierModel& tiers, ElevatorModel& elevator, GroundModel& ground, IEventBus& bus));

  MineThroughput Throughput() const;
  // For the shafts: whether any of them does.
  bool LacksManager(ManagerArea area) const;
  bool IsBoostedByManager(ManagerArea area) const;

  // Emits at once, and whenever one of these may have changed: skills that change the managers' times count too.
  Observable<Unit> OnChanged() const;

 private:
  const std::vector<CorridorModel*>& shafts_;
  const ElevatorModel& elevator_;
  const GroundModel& ground_;
  IEventBus& bus_;
};

// A line of the overview: one shaft, or one of the three areas.
class MineOverviewAreaInfoView final : public View {
 public:
  void SetTitle(std::string title) { Child<Label>("Title").SetText(std::move(title)); }
  void SetRate(double perSecond, bool isBoosted, bool lacksManager);
  // Shows the level button, which then follows the area until `owner` ends.
  VtlButton& FollowLevel(IDisposer& owner, const AbstractUpgradeableModel& area);
  // The bar compares the area with the fastest one.
  void SetShare(double share, bool isBottleneck);

 private:
  LevelButtonView& levelButton_ = Attach<LevelButtonView>("LevelButton");
};

class MineOverviewPanelView final : public PanelView {
 public:
  MineOverviewAreaInfoView& Area(ManagerArea area) const;
  MineOverviewAreaInfoView& AddShaft(IDisposer& owner, int tier);
  // Says what to do about the slowest area.
  void SetBottleneck(ManagerArea area, bool lacksManager);

 private:
  MineOverviewAreaInfoView& shafts_ = Attach<MineOverviewAreaInfoView>("AllShafts");
  MineOverviewAreaInfoView& elevator_ = Attach<MineOverviewAreaInfoView>("ElevatorLine");
  MineOverviewAreaInfoView& ground_ = Attach<MineOverviewAreaInfoView>("WarehouseLine");
};

// The three areas side by side, over a list of the shafts. A level button leads to its area's own panel.
class MineOverviewPanelController {
 public:
  LW_INJECT(MineOverviewPanelController(MineOverviewPanelView& view, MineOverviewPanelModel& model, TierModel& tiers,
                                        ElevatorModel& elevator, GroundModel& ground,
                                        CorridorInfoPanelController& shaftPanel, IDisposer& disposer));

 private:
  void ShowAreas();
  void AddShaft(CorridorModel& shaft, CorridorInfoPanelController& shaftPanel, IDisposer& disposer);

  MineOverviewPanelView& view_;
  const MineOverviewPanelModel& model_;
};

class MineOverviewInstaller final : public UiViewInstaller<MineOverviewPanelView> {
 public:
  using Arguments = TypeList<CorridorOpenOverviewPanelEvent>;

 private:
  void Install(Container& context) override;
};

}  // namespace lw
