/*
 * Runs the question whether a working super manager may leave its place. An event brings the super
 * manager and the action to run afterwards; Open checks them, fills the portrait and the sentence,
 * and shows the panel. Confirming goes through Reassign, which frees the old place, runs the
 * action, announces the move and closes. The selection, the action and the portrait's
 * subscriptions in shown_ belong to one opening, and ClosePanel clears them together.
 */
#include "features/mainland/super_managers/ui/super_manager_reassign_panel.h"

#include "domain/mine_identifier.h"
#include "engine/core/errors.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_parts.h"
#include "localization/script_localization.h"
#include "managers/model/manager_pool.h"
#include "managers/views/manager_stat.h"

namespace lw {
namespace {

constexpr const char* WorksNowhere = "Attempted to reassign an already available Super Manager.";

}  // namespace

SuperManagerReassignPanelController::SuperManagerReassignPanelController(
    ViewMaker<SuperManagerReassignPanelView> createView, IManagerPoolModel& managers, ISuperManagerData& data,
    IMineIdentifierData& mines, ManagerIconConfig& icons, NormalManagerRankConfig& looks,
    const SuperManagerPortraits& portraits, IEventMineLook* event)
    : LegacyLazyPanelController(std::move(createView)),
      managers_(managers),
      data_(data),
      mines_(mines),
      icons_(icons),
      looks_(looks),
      portraits_(portraits),
      event_(event),
      shown_(CustomLifecycle::Create(Disposer())) {
  Subscribe<OpenSuperManagerReassignPanelEvent>(
      [this](const OpenSuperManagerReassignPanelEvent& request) { Open(request); });
  // The model of an ended rental is gone.
  Subscribe<SuperManagerRentalEndedEvent>([this](const SuperManagerRentalEndedEvent& ended) {
    if (selected_ && selected_->Id() == ended.SuperManagerId) ClosePanel();
  });
}

void SuperManagerReassignPanelController::InitializeView() {
  SuperManagerReassignPanelView& view = Panel();
  view.ConfirmButton.OnClick().Subscribe(Disposer(), [this] { Reassign(); });
  view.CancelButton.OnClick().Subscribe(Disposer(), [this] { ClosePanel(); });
  // The question is the panel's: its portrait only says whom it is about.
  view.Portrait.SetHasAnimation(false);
}

// Every way out ends here: cancel, confirmation and the end of the rental. Resetting shown_ stops
// the portrait's updates, and clearing the action releases whatever it captured.
void SuperManagerReassignPanelController::ClosePanel() {
  LegacyLazyPanelController::ClosePanel();
  shown_.Reset();
  selected_ = nullptr;
  assignmentAction_ = {};
}

void SuperManagerReassignPanelController::Open(const OpenSuperManagerReassignPanelEvent& request) {
  ISuperManagerModel* superManager = request.SuperManagerToReassign;
  // Checked before anything is stored, so a refused request leaves the current selection as it
  // was. ShowPortrait relies on it when it dereferences the assigned mine.
  if (!superManager || !superManager->CurrentAssignedMine()) throw InvalidOperationError(WorksNowhere);
  // A request can arrive while another super manager is still shown; without this reset the old
  // one's countdown would go on writing to the same portrait.
  shown_.Reset();
  selected_ = superManager;
  assignmentAction_ = request.AssignmentAction;

  ShowPortrait(*superManager);
  // The wording depends on whether the place is in the open mine or in another one; both terms
  // take the name and the place.
  const char* term =
      superManager->Manager().IsAssignedInCurrentMine() ? "SuperManagerIsInMineShaft" : "SuperManagerIsInMine";
  Panel().SuperManagerLocation.SetText(
      ScriptLocalization::Get(term, superManager->Name(), superManager->GetAssignedTargetName(mines_)));
  OpenPanel();
}

void SuperManagerReassignPanelController::ShowPortrait(ISuperManagerModel& superManager) {
  ManagerPortraitView& portrait = Panel().Portrait;
  const IManagerModel& manager = superManager.Manager();
  portrait.SetStats(Sprite::Named(icons_.GetPortrait(manager)), Sprite::Named(looks_.Of(manager).Frame), std::nullopt);
  portraits_.ShowRegionAndPassives(portrait, superManager, shown_);
  const bool rentable = data_.IsRentable(superManager.Id());
  // The level is read once and not followed, unlike the rental time below, so it stays as it was
  // when the panel opened.
  portrait.SetLevel(rentable ? ScriptLocalization::Get("MAX") : std::to_string(superManager.Level().Value()));
  if (rentable) {
    superManager.SecondsUntilRentalExpires().Subscribe(
        shown_, [&portrait](std::int64_t seconds) { portrait.SetRentalSeconds(seconds); });
  }
  const int mine = *superManager.CurrentAssignedMine();
  // The marker names another mine, so it is set only when the super manager works outside the open
  // one.
  if (!manager.IsAssignedInCurrentMine())
    portrait.ShowAssignedToAnotherTarget(mines_.GetMineName(mine), MineMarkerIcon(mines_, event_, mine));
}

void SuperManagerReassignPanelController::Reassign() {
  // After a close nothing is selected, so a late second tap on the confirm button does nothing.
  if (!selected_) return;
  // Mine and tier are read again at confirmation, because the assignment may have changed since
  // the panel opened.
  const std::optional<int> mine = selected_->CurrentAssignedMine();
  const std::optional<int> tier = selected_->AssignedTier();
  if (!mine || !tier) throw InvalidOperationError(WorksNowhere);
  // The old place must be freed before the action runs, since the action assigns the same super
  // manager elsewhere.
  managers_.UnassignSuperManagerAndReplaceByNormalManager(
      selected_->Id(), selected_->Manager().IsAssignedInCurrentMine(), selected_->Area(), *tier, *mine);
  // The action is optional: with none, the super manager is simply left without a place.
  // ClosePanel comes last because it empties both the action and the selection.
  if (assignmentAction_) assignmentAction_();
  Publish(SuperManagerReassignedEvent{});
  ClosePanel();
}

}  // namespace lw
