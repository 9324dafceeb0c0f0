/*
 * Compares what the shafts, the elevator and the ground move per second, marks the slowest of them
 * and advises an upgrade or a manager for it. The model reduces each area to a rate and two flags,
 * and the controller redraws all three summary lines whenever one of their inputs changes. Below
 * that, each shaft has a line of its own with its own subscriptions. Level buttons lead to the
 * info panels, by an event for elevator and ground and by a direct call for a shaft.
 */
#include "mine/screens/mine_overview.h"

#include <algorithm>

#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "managers/area/manager_events.h"
#include "mine/production/corridor/corridor_info_panel.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/elevator/elevator_model.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/ground/ground_model.h"
#include "mine/production/tier/tier_model.h"
#include "mine/screens/figures.h"
#include "ui/widgets/progress_bar.h"

namespace lw {
namespace {

// This and the next helper take pointers, so that they can serve as predicates over the list of
// shafts as well as for a single area.
bool IsManaged(const AbstractManageableModel* area) {
  return area->HasManagerAssigned().Value();
}

bool IsAreaBoosted(const IMineOverviewStat* area) {
  return area->IsBoostedByManager().Value();
}

template <class Area>
double ManagedRate(const Area& area) {
  // An area without a manager counts as 0, so it can be the bottleneck however high its own value
  // is.
  return IsManaged(&area) ? area.CurrentValue().Value() : 0;
}

template <class Area>
Observable<Unit> AreaChanges(const Area& area) {
  // These are the three values that the rates and flags of an area are read from. A further input
  // to a line has to be merged here too, or the line goes stale.
  return MergeAsUnit(area.CurrentValue(), area.IsBoostedByManager(), area.HasManagerAssigned());
}

template <class T>
T ByArea(ManagerArea area, T shafts, T elevator, T ground) {
  // The three arguments are all evaluated before the choice, so they should be cheap and valid for
  // each area. Whatever is neither corridor nor elevator gets the ground's.
  return area == ManagerArea::Corridor ? shafts : area == ManagerArea::Elevator ? elevator : ground;
}

}  // namespace

MineOverviewPanelModel::MineOverviewPanelModel(TierModel& tiers, ElevatorModel& elevator, GroundModel& ground,
                                               IEventBus& bus)
    : shafts_(tiers.CorridorModels()), elevator_(elevator), ground_(ground), bus_(bus) {}

MineThroughput MineOverviewPanelModel::Throughput() const {
  MineThroughput throughput{.Elevator = ManagedRate(elevator_), .Ground = ManagedRate(ground_)};
  // Shafts add up, while elevator and ground are one rate each. Managed shafts at 10 and 30 beside
  // an unmanaged one at 20 give 40.
  for (const CorridorModel* shaft : shafts_) throughput.Corridors += ManagedRate(*shaft);
  return throughput;
}

bool MineOverviewPanelModel::LacksManager(ManagerArea area) const {
  // One shaft without a manager is enough for the whole area to lack one. With no shafts at all,
  // all_of is true and nothing is lacking.
  return !ByArea(area, std::ranges::all_of(shafts_, IsManaged), IsManaged(&elevator_), IsManaged(&ground_));
}

bool MineOverviewPanelModel::IsBoostedByManager(ManagerArea area) const {
  // Here a single boosted shaft marks the whole area, and an empty list counts as not boosted.
  return ByArea(area, std::ranges::any_of(shafts_, IsAreaBoosted), IsAreaBoosted(&elevator_), IsAreaBoosted(&ground_));
}

// The list is put together at the call, so the result covers the shafts that exist at that moment.
Observable<Unit> MineOverviewPanelModel::OnChanged() const {
  std::vector changes{AreaChanges(elevator_), AreaChanges(ground_)};
  for (const CorridorModel* shaft : shafts_) changes.push_back(AreaChanges(*shaft));
  changes.push_back(bus_.OnEvent<CorridorManagerSkillChangedEvent, ElevatorManagerSkillChangedEvent,
                                 GroundManagerSkillChangedEvent>());
  return Merge(changes);
}

void MineOverviewAreaInfoView::SetRate(double perSecond, bool isBoosted, bool lacksManager) {
  auto& rate = Child<Label>("Rate");
  rate.SetText(CashPerSecondText(perSecond));
  rate.SetColor(Data().Colour(isBoosted ? "boosted-color" : "default-color"));
  Child("NoManager").SetActive(lacksManager);
}

VtlButton& MineOverviewAreaInfoView::FollowLevel(IDisposer& owner, const AbstractUpgradeableModel& area) {
  // The level button is turned on only here. The summary line of the shafts never gets this call,
  // since it stands for many levels; the button is returned so that the caller can decide what a
  // tap opens.
  levelButton_.SetActive(true);
  area.LevelRxReadonly().Subscribe(owner, [this](int level) { levelButton_.SetLevel(level); });
  area.MaxLvlPossibleToUpgradeRx().Subscribe(
      owner, [this](int count) { levelButton_.SetNumberOfAffordableLevelUpgrades(count); });
  return levelButton_.GetButton();
}

void MineOverviewAreaInfoView::SetShare(double share, bool isBottleneck) {
  // Both bars get the share, though only one of them is visible, so switching between them needs
  // no other update.
  Child<ProgressBar>("Fast").SetProgress(share);
  Child<ProgressBar>("Slow").SetProgress(share);
  Child("Fast").SetActive(!isBottleneck);
  for (const char* part : {"Slow", "Bottleneck"}) Child(part).SetActive(isBottleneck);
}

MineOverviewAreaInfoView& MineOverviewPanelView::Area(ManagerArea area) const {
  return *ByArea(area, &shafts_, &elevator_, &ground_);
}

MineOverviewAreaInfoView& MineOverviewPanelView::AddShaft(IDisposer& owner, int tier) {
  auto& line = Instantiate<MineOverviewAreaInfoView>("economy/overview_line", Child("Rows"));
  line.GetNode().SetName("ShaftLine" + std::to_string(tier));
  // The line goes with the owner, as do the subscriptions that the controller makes for it with
  // the same disposer.
  line.GetNode().DestroyWith(owner);
  line.SetTitle(ScriptLocalization::Get("ManagerShaftNumber", tier));
  return line;
}

void MineOverviewPanelView::SetBottleneck(ManagerArea area, bool lacksManager) {
  using Texts = ScriptLocalization;
  const Term upgrade = ByArea(area, Texts::BottleneckMineshafts, Texts::BottleneckElevator, Texts::BottleneckWarehouse);
  const Term hire{ByArea<std::string_view>(area, "BottleneckMineshaftsManager", "BottleneckElevatorManager",
                                           "BottleneckWarehouseManager")};
  // A missing manager takes precedence over an upgrade, because an unmanaged area adds nothing to
  // the throughput.
  Child<Label>("Advice").SetText(lacksManager ? hire() : upgrade());
}

MineOverviewPanelController::MineOverviewPanelController(MineOverviewPanelView& view, MineOverviewPanelModel& model,
                                                         TierModel& tiers, ElevatorModel& elevator, GroundModel& ground,
                                                         CorridorInfoPanelController& shaftPanel, IDisposer& disposer)
    : view_(view), model_(model) {
  CloseOnBackButton(disposer, view);
  model.OnChanged().Subscribe(disposer, [this] { ShowAreas(); });
  view.Area(ManagerArea::Elevator).FollowLevel(disposer, elevator.UpgradeableModel()).OnClick().Subscribe(disposer, [] {
    GlobalBus().Publish(OpenInfoPanelCommand{ManagerArea::Elevator});
  });
  view.Area(ManagerArea::Ground).FollowLevel(disposer, ground.UpgradeableModel()).OnClick().Subscribe(disposer, [] {
    GlobalBus().Publish<GroundOpenInfopanelEvent>();
  });
  // The deepest shafts yield the most, so they come first.
  const std::vector<CorridorModel*>& shafts = tiers.CorridorModels();
  for (auto shaft = shafts.rbegin(); shaft != shafts.rend(); ++shaft) AddShaft(**shaft, shaftPanel, disposer);
}

void MineOverviewPanelController::ShowAreas() {
  const MineThroughput throughput = model_.Throughput();
  // Shares are relative to the fastest area: rates of 40, 100 and 80 give 0.4, 1 and 0.8. With no
  // managed area at all the fastest is 0, and the check below sets the shares to 0 instead of
  // dividing by it.
  const double fastest = std::max({throughput.Corridors, throughput.Elevator, throughput.Ground});
  const ManagerArea bottleneck = throughput.Bottleneck();
  for (const ManagerArea area : EnumValues<ManagerArea>()) {
    const double rate = ByArea(area, throughput.Corridors, throughput.Elevator, throughput.Ground);
    view_.Area(area).SetRate(rate, model_.IsBoostedByManager(area), model_.LacksManager(area));
    view_.Area(area).SetShare(fastest > 0 ? rate / fastest : 0, area == bottleneck);
  }
  view_.SetBottleneck(bottleneck, model_.LacksManager(bottleneck));
}

void MineOverviewPanelController::AddShaft(CorridorModel& shaft, CorridorInfoPanelController& shaftPanel,
                                           IDisposer& disposer) {
  MineOverviewAreaInfoView& line = view_.AddShaft(disposer, shaft.Tier());
  AreaChanges(shaft).Subscribe(disposer, [&line, &shaft] {
    // A shaft's own line shows its value even without a manager, beside the mark for the missing
    // one. The lines can therefore add up to more than the summary, which leaves such shafts out.
    line.SetRate(shaft.CurrentValue().Value(), IsAreaBoosted(&shaft), !IsManaged(&shaft));
  });
  // The handler holds references to the shaft and its panel, so both must live as long as the
  // disposer's subscriptions.
  line.FollowLevel(disposer, shaft.UpgradeableModel()).OnClick().Subscribe(disposer, [&] { shaftPanel.Show(shaft); });
}

void MineOverviewInstaller::Install(Container& context) {
  // The model is bound first, because the controller's constructor asks for it.
  context.BindSingle<MineOverviewPanelModel>();
  context.Create<MineOverviewPanelController>();
}

}  // namespace lw
