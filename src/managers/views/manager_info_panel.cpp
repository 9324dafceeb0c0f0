/*
 * Fills the manager panel for one place and keeps it current until another place is shown or the
 * panel closes. Opening events and swipes both lead to ShowPlace, which drops what belonged to the
 * old place, then binds filters, hiring and manager events to shownPlace_. Those handlers end in
 * UpdateManagers, which sets the top row and the list from the pool. Two lifetimes matter:
 * ViewDisposer() covers what lives with the view, and shownPlace_ what lives with the place on
 * show.
 */
#include "managers/views/manager_info_panel.h"

#include <algorithm>

#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "localization/script_localization.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_pool.h"
#include "mine/economy/cash_model.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "ui/widgets/tab_group.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// The tier counts only for shafts; the ground and the elevator have one headline each.
std::string HeadlineOf(ManagerArea area, int tier) {
  if (area == ManagerArea::Corridor) return ScriptLocalization::MineShaftManagerNumber(tier);
  return area == ManagerArea::Ground ? ScriptLocalization::GroundManager() : ScriptLocalization::ElevatorManager();
}

}  // namespace

std::optional<ManagerEffect> ManagerFilterDataModel::Filter(ManagerArea area) const {
  const auto found = filters_.find(area);
  // Empty both for an area that was never filtered and for one set back to all managers.
  return found == filters_.end() ? std::nullopt : found->second;
}

bool ManagerFilterDataModel::Accepts(const IManagerModel& manager) const {
  // The filter is looked up by the manager's own area, so a choice made for shafts does not affect
  // elevator managers.
  const std::optional<ManagerEffect> effect = Filter(manager.Area());
  return !effect || static_cast<int>(*effect) == manager.EffectId();
}

TabGroup& ManagerInfoPanelView::Filters() const {
  return Child<TabGroup>("Filters");
}

void ManagerInfoPanelView::SetFilterIcons(const std::vector<std::string>& icons) {
  // Walks the tabs until a number has no node. Numbering starts at 1 because tab 0 stands for all
  // managers. With 2 icons and 3 such tabs, Filter1 and Filter2 are shown and Filter3 is hidden;
  // icons beyond the last tab are dropped.
  for (std::size_t index = 0; Node* tab = OptionalChild("Filter" + std::to_string(index + 1)); ++index) {
    tab->SetActive(index < icons.size());
    if (index < icons.size()) Child<Image>(tab->Name() + "/Icon").SetSprite(icons[index]);
  }
}

void ManagerInfoPanelView::SetNavigationAvailable(bool available) {
  left_.GetNode().SetActive(available);
  right_.GetNode().SetActive(available);
}

ManagerInfoPanelController::ManagerInfoPanelController(ViewMaker<ManagerInfoPanelView> createView,
                                                       ManagerStatServices& rows, IBasicManagerPoolModel& basicPool,
                                                       IManageableAreaProvider& areas, ManagerFilterDataModel& filters,
                                                       IManagerHiringTutorialModel& hiringTutorial,
                                                       ISwipeMineAreaModel& swipeModel, ISwipeDetectionService& swipes,
                                                       CashType cashType)
    : LegacyLazyPanelController(std::move(createView), ClosedView::Released),
      rows_(rows),
      basicPool_(basicPool),
      areas_(areas),
      filters_(filters),
      hiringTutorial_(hiringTutorial),
      swipeModel_(swipeModel),
      swipes_(swipes),
      cashType_(cashType) {
  Disposer().Add(Disposable::Of(shownPlace_));
  Subscribe<OpenManagerInfopanelEvent>([this](const OpenManagerInfopanelEvent& event) {
    // ShowPlace goes first, because swipe_ is set only once the view has been initialized.
    ShowPlace(event.ManagerArea, event.ManageableModelId);
    swipe_->ActivateSwipe();
  });
  swipeModel.PanelTrigger().Subscribe(Disposer(), [this](ManagerArea area) {
    // The swipe model serves other panels too, so a trigger counts only while its kind is
    // Managers.
    if (swipeModel_.PanelKind() == SwipePanelKind::Managers) ShowPlace(area, swipeModel_.CorridorTier());
  });
}

void ManagerInfoPanelController::InitializeView() {
  ManagerInfoPanelView& view = Panel();
  // First, while the rows that the shown place clears are still there.
  ViewDisposer().OnDisposal([this] { shownPlace_.Clear(); });
  // The swipes end with the view that they read, rather than with the level.
  swipe_ = &Make<SwipeMineAreaController>(ViewDisposer(), view, swipeModel_, swipes_,
                                          CustomLifecycle::Create(ViewDisposer()));
  activeRow_.emplace(view.ActiveManager.GetNode());
  ViewDisposer().OnDisposal([this] { activeRow_->Free(); });
  list_ = &Make<ReusableScrollController>(
      ViewDisposer(), view.List,
      [](Node& content) -> Node& { return Instantiate<ManagerStatView>("managers/row", content).GetNode(); },
      [this](IDisposer& owner, Node& row, IReusableModel& entry) {
        // The cast holds because each model given to the list comes from EntryOf, which hands out
        // nothing but Entry objects.
        DriveRow(owner, *row.Get<ManagerStatView>(), *static_cast<Entry&>(entry).Manager);
      });
  view.HireButton.OnClick().Subscribe(ViewDisposer(), [this] { Hire(); });
  view.HireButton.OnClickNonInteractableAsObservable().Subscribe(ViewDisposer(), [this] { ExplainRefusal(); });
}

// The objects behind these pointers are owned by ViewDisposer(), so the pointers must not be kept
// past the view.
void ManagerInfoPanelController::OnViewReleased() {
  swipe_ = nullptr;
  list_ = nullptr;
  activeRow_.reset();
}

void ManagerInfoPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  swipe_->DeactivateSwipe();
  // With the kind back on Stats, the PanelTrigger handler above ignores swipes that are meant for
  // another panel.
  swipeModel_.SetPanelKind(SwipePanelKind::Stats);
  shownPlace_.Clear();
}

void ManagerInfoPanelController::ShowPlace(ManagerArea area, int tier) {
  ManagerInfoPanelView& view = Panel();
  // Must come before the target id changes: the clean-up frees the rows that were made for the old
  // place.
  shownPlace_.Clear();
  area_ = area;
  // The area and tier must lead to an existing place. The id found here, not the tier passed in,
  // goes to the pool when managers are looked up or hired.
  view.ManageableTargetId = areas_.Find(area, tier)->Id();
  view.Headline()->SetText(HeadlineOf(area, tier));
  OpenPanel();
  swipeModel_.CurrentArea(area, view.ManageableTargetId);
  swipeModel_.SetPanelKind(SwipePanelKind::Managers);

  ShowFilters();
  ShowHiring();
  OnEvent<ManagerUnassignedEvent, ManagerSoldSuccessfullyEvent>().Subscribe(shownPlace_, [this] { UpdateManagers(); });
  OnEvent<ManagerAssignedEvent>().Subscribe(shownPlace_, [this](const ManagerAssignedEvent& event) {
    UpdateManagers();
    // The event may concern another place. Only when the assigned manager is now the one in the
    // top row does that row animate.
    if (activeRow_->IsSameModel(EntryOf(event.ManagerModel))) activeRow_->AnimateViewIn();
  });
  // A row knows the place that it was made for.
  shownPlace_.OnDisposal([this] {
    activeRow_->Free();
    list_->UpdateModel({});
  });
}

void ManagerInfoPanelController::ShowFilters() {
  const std::vector<ManagerEffect> effects = ManagerAreaMethods::GetEffects(area_);
  std::vector<std::string> icons;
  for (const ManagerEffect effect : effects) icons.push_back(rows_.Icons.GetEffectIcon(effect));
  Panel().SetFilterIcons(icons);

  // An empty filter equals no element, so it ends up on tab 0, as does an effect that this area
  // lacks. The second effect has index 1 and selects tab 2. The tab is set before the subscription
  // below, so the handler never sees the old place's tab.
  const auto chosen = std::ranges::find(effects, filters_.Filter(area_));
  Panel().Filters().Select(chosen == effects.end() ? 0 : static_cast<int>(chosen - effects.begin()) + 1);
  // The effects are captured by copy, since the local vector is gone by the time a tab is clicked.
  // Tab 2 maps back to effects.at(1).
  Panel().Filters().Selected().Subscribe(shownPlace_, [this, effects](int tab) {
    filters_.SetFilter(area_, tab == 0 ? std::nullopt : std::optional(effects.at(static_cast<std::size_t>(tab - 1))));
    UpdateManagers();
    Panel().List.SetOffset({});
  });
}

void ManagerInfoPanelController::ShowHiring() {
  ManagerInfoPanelView& view = Panel();
  // No cost means that nobody is left to hire, and the price label says so instead.
  basicPool_.HireCost(area_).Subscribe(shownPlace_, [&view](std::optional<double> cost) {
    view.HirePrice.SetText(cost ? NumberFormatter::MoneyMinifyFormat(*cost)
                                : ScriptLocalization::Get("ManagersAllHired"));
  });
  basicPool_.CanHire(area_).Subscribe(shownPlace_, [&view](bool canHire) { view.HireButton.SetInteractable(canHire); });
  hiringTutorial_.GetTutorialObservableForArea(area_).Subscribe(
      shownPlace_, [&view](bool isActive) { view.TutorialArrow.SetActive(isActive); });
}

// Reads everything anew from the pool, so it can be called after any change. A focus, such as
// someone just hired, is passed on to the list; null means none.
void ManagerInfoPanelController::UpdateManagers(IManagerModel* focus) {
  ManagerInfoPanelView& view = Panel();
  IManagerModel* active = rows_.Pool.GetAssignedManager(area_, view.ManageableTargetId);
  view.EmptyPlace.SetActive(!active);
  if (!active) {
    activeRow_->Free();
  } else if (!activeRow_->IsSameModel(EntryOf(active))) {
    DriveRow(activeRow_->Show(*EntryOf(active)), view.ActiveManager, *active);
  }

  std::vector<IReusableModel*> others = ListedBelow(active);
  view.EmptyList.GetNode().SetActive(others.empty());
  // Tells a list emptied by the filter from one that has nobody to show.
  view.EmptyList.SetTerm(filters_.Filter(area_) ? "ManagerListNoMatch" : "ManagerListEmpty");
  list_->UpdateModel(std::move(others), EntryOf(focus));
}

std::vector<IReusableModel*> ManagerInfoPanelController::ListedBelow(const IManagerModel* active) {
  std::vector<IManagerModel*> managers = rows_.Pool.GetAllManagers();
  std::erase_if(managers, [&](const IManagerModel* manager) {
    return manager == active || manager->Area() != area_ || !filters_.Accepts(*manager);
  });
  // Sorts by tier, then by falling priority, with 0 for managers without a tier. Reserves of
  // priority 3 and 1 get (0, -3) and (0, -1), and both precede a manager in tier 2 with (2, -3).
  // Equal keys keep the pool's order.
  std::ranges::stable_sort(managers, {}, [](const IManagerModel* manager) {
    return std::pair(manager->Tier().value_or(0), -manager->Priority());
  });

  std::vector<IReusableModel*> entries;
  for (IManagerModel* manager : managers) entries.push_back(EntryOf(manager));
  return entries;
}

ManagerInfoPanelController::Entry* ManagerInfoPanelController::EntryOf(IManagerModel* manager) {
  if (!manager) return nullptr;
  // One entry per manager, created on first use. Nodes of a std::map do not move, so the pointers
  // held by the list and the top row stay valid as more managers are added.
  Entry& entry = entries_[manager];
  entry.Manager = manager;
  return &entry;
}

void ManagerInfoPanelController::DriveRow(IDisposer& owner, ManagerStatView& row, IManagerModel& manager) {
  // The target id is handed over once, when the row is made, which is why rows cannot be carried
  // over to another place.
  Make<ManagerStatController>(owner, owner, row, manager, Panel().ManageableTargetId, rows_);
}

void ManagerInfoPanelController::Hire() {
  SoundService::PlaySfxButtonHireManager();
  IManagerModel& hired = basicPool_.UnlockManager(area_, Panel().ManageableTargetId);
  // The player is to see whom they have paid for.
  if (!hired.Target() && !filters_.Accepts(hired)) Panel().Filters().Select(0);
  UpdateManagers(&hired);
}

// With nobody left to hire, the button says so itself.
void ManagerInfoPanelController::ExplainRefusal() const {
  // An existing cost means that the money is what is lacking.
  if (basicPool_.HireCost(area_).Value()) ShowNotEnoughCashBanner(cashType_);
}

}  // namespace lw
