#pragma once

#include <map>
#include <optional>

#include "domain/cash_type.h"
#include "framework/panels/panel_controller.h"
#include "managers/views/manager_stat.h"
#include "mine/production/swipe_navigation.h"
#include "ui/lists/reusable_scroll.h"

// The panel with the managers of one area, shown for one of its places.

namespace lw {

class IBasicManagerPoolModel;
class IManageableAreaProvider;
class IManagerHiringTutorialModel;
class TabGroup;

// The effect to which each area's list is narrowed, for as long as the mine is open.
class ManagerFilterDataModel final {
 public:
  std::optional<ManagerEffect> Filter(ManagerArea area) const;
  void SetFilter(ManagerArea area, std::optional<ManagerEffect> effect) { filters_[area] = effect; }

  bool Accepts(const IManagerModel& manager) const;

 private:
  std::map<ManagerArea, std::optional<ManagerEffect>> filters_;
};

class ManagerInfoPanelView final : public PanelView, public ISwipeNavigationView {
 public:
  // The tier that the list is shown for.
  int ManageableTargetId = 0;

  ManagerStatView& ActiveManager = Attach<ManagerStatView>("ActiveManager");
  Node& EmptyPlace = Child("EmptyPlace");
  ScrollView& List = Child<ScrollView>("List");
  Label& EmptyList = Child<Label>("EmptyList");
  VtlButton& HireButton = Child<VtlButton>("Hire");
  Label& HirePrice = Child<Label>("Hire/Price");
  Node& TutorialArrow = Child("HireArrow");

  // The first tab is for all managers, and those after it for the effects of these icons.
  TabGroup& Filters() const;
  void SetFilterIcons(const std::vector<std::string>& icons);

  Observable<Unit> NavigationButtonLeft() const override { return left_.OnClick(); }
  Observable<Unit> NavigationButtonRight() const override { return right_.OnClick(); }
  void SetNavigationAvailable(bool available) override;
  Node& StatViewContainer() const override { return PanelParent(); }

 private:
  Button& left_ = Child<Button>("NavigateLeft");
  Button& right_ = Child<Button>("NavigateRight");
};

// Opens on OpenManagerInfopanelEvent. The place's manager is on top, and the area's others are listed below: those in
// reserve first, and better ones before lesser. A closed list lets go of its view, with its rows and its swipes.
class ManagerInfoPanelController final : public LegacyLazyPanelController<ManagerInfoPanelView> {
 public:
  LW_INJECT(ManagerInfoPanelController(ViewMaker<ManagerInfoPanelView> createView, ManagerStatServices& rows,
                                       IBasicManagerPoolModel& basicPool, IManageableAreaProvider& areas,
                                       ManagerFilterDataModel& filters, IManagerHiringTutorialModel& hiringTutorial,
                                       ISwipeMineAreaModel& swipeModel, ISwipeDetectionService& swipes,
                                       CashType cashType));

 private:
  struct Entry : IReusableModel {
    IManagerModel* Manager = nullptr;
  };

  void InitializeView() override;
  void OnViewReleased() override;
  void OnPanelClosed() override;

  void ShowPlace(ManagerArea area, int tier);
  void ShowFilters();
  void ShowHiring();
  void UpdateManagers(IManagerModel* focus = nullptr);
  std::vector<IReusableModel*> ListedBelow(const IManagerModel* active);
  Entry* EntryOf(IManagerModel* manager);
  void DriveRow(IDisposer& owner, ManagerStatView& row, IManagerModel& manager);
  void Hire();
  void ExplainRefusal() const;

  const ManagerStatServices& rows_;
  IBasicManagerPoolModel& basicPool_;
  const IManageableAreaProvider& areas_;
  ManagerFilterDataModel& filters_;
  const IManagerHiringTutorialModel& hiringTutorial_;
  ISwipeMineAreaModel& swipeModel_;
  ISwipeDetectionService& swipes_;
  CashType cashType_;

  // These three come and go with the view.
  SwipeMineAreaController* swipe_ = nullptr;
  ReusableScrollController* list_ = nullptr;
  std::optional<ReusableScrollItem> activeRow_;

  ManagerArea area_ = ManagerArea::Corridor;
  std::map<const IManagerModel*, Entry> entries_;
  CompositeDisposable shownPlace_;
};

}  // namespace lw
