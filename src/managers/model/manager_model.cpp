/*
 * Ties a manager's stored assignment, its timed effect and the area it works at together. Assign
 * and Unassign check the state and publish events around DoAssignment and DoUnassignment, which
 * change the savegame, the effect's target and the area in a fixed order. An assigned manager also
 * clicks its area by a delayed call that renews itself while there is work.
 */
#include "managers/model/manager_model.h"

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "engine/runtime/app_events.h"
#include "localization/script_localization.h"
#include "managers/area/manager_events.h"
#include "utility/text/format.h"

namespace lw {
namespace {

constexpr double ClickDelaySeconds = 0.1;

}  // namespace

AbstractManagerModel::AbstractManagerModel(IManagerPersistence& persistence, AbstractManagerEffect& effect,
                                           ManagerAssignmentSavegameService& assignments,
                                           const IManageableAreaProvider& areas)
    : persistence_(persistence),
      effect_(effect),
      assignments_(assignments),
      areas_(areas),
      activate_(Disposer(), CombineLatest(isAssigned_, effect.EffectState(), [](bool assigned, EffectStateType state) {
                  return assigned && state == EffectStateType::Ready;
                })) {
  Disposer().OnDisposal([&effect] { effect.Dispose(); });
}

void AbstractManagerModel::Setup() {
  // The effect takes up its stored state before anyone listens, so restoring a savegame publishes
  // no state change.
  effect_.Setup();
  effect_.EffectState().SkipLatestValueOnSubscribe().Subscribe(Disposer(), [this](EffectStateType state) {
    Publish(ManagerEffectStateChangedEvent{this, state});
  });
  activate_.Subscribe(Disposer(), [this] { effect_.Activate(); });
  AppEvents::Get().OnPause().Subscribe(Disposer(), [this](bool paused) {
    if (!paused) effect_.AdjustTimers();
  });
}

std::optional<int> AbstractManagerModel::Tier() const {
  return Area() == ManagerArea::Corridor ? persistence_.Tier() : std::nullopt;
}

void AbstractManagerModel::Assign(AbstractManageableModel& target) {
  if (IsAssignedInAnyMine()) throw InvalidOperationError("Can't assign manager. Reason: Already Assigned");
  DoAssignment(target);
  Publish(ManagerAssignedEvent{Area(), target.Id(), this});
}

void AbstractManagerModel::Unassign() {
  if (!IsAssignedInAnyMine()) throw InvalidOperationError("Can't unassign manager. Reason: Not assigned");
  // Read before DoUnassignment, which clears both sources. A manager placed in a mine that is not
  // open has no target, so the stored tier stands in.
  const int areaId = Target() ? Target()->Id() : *persistence_.Tier();
  DoUnassignment();
  Publish(ManagerUnassignedEvent{Area(), areaId, this});
}

void AbstractManagerModel::DoAssignment(AbstractManageableModel& target) {
  assignments_.Assign(persistence_, target.Id());
  effect_.SetTarget(&target);
  isAssigned_.Set(true);
  TryClick();
  target.SetHasManagerAssigned(true);
}

void AbstractManagerModel::DoUnassignment() {
  AbstractManageableModel* target = Target();
  // The stored assignment goes first: SetTarget recalculates the effect, and TimesAt would keep it
  // active while the manager still counts as assigned in some mine.
  assignments_.Unassign(persistence_);
  effect_.SetTarget(nullptr);
  isAssigned_.Set(false);
  if (target) target->SetHasManagerAssigned(false);
}

void AbstractManagerModel::TryClick() {
  // Calls made while a click is pending are dropped, so there is at most one timer at a time.
  if (!Target() || std::exchange(isClickPending_, true)) return;
  After(Disposer(), ClickDelaySeconds, [this] { Click(); });
}

void AbstractManagerModel::Click() {
  // Cleared before anything else, or the TryClick at the end would take the click as still pending
  // and the chain would stop. It ends by itself once the area cannot be clicked.
  isClickPending_ = false;
  if (!Target() || !Target()->ModelCanBeClicked()) return;
  // A waiting elevator says that it can be clicked even while it has nowhere to go.
  if (Area() == ManagerArea::Elevator && !areas_.Find(ManagerArea::Corridor, 1)) return;

  clicks_.OnNext({});
  Target()->PerformClick();
  TryClick();
}

std::string BasicManagerModel::RankText(const std::string& hexColor) const {
  return Format("<color={0}>{1}</color>", hexColor, ScriptLocalization::Get(EnumName(Rank())));
}

}  // namespace lw
