/*
 * Adds the super managers' part to the general manager rows. Knows tells whether a row is theirs,
 * and the other methods rely on that answer, as they cast the manager without a fallback. Show
 * fills a card and keeps it current through subscriptions tied to the owner, ShowWhereElsewhere
 * marks one that works in another place, and AskToMoveHere leaves the move itself to the reassign
 * panel. Commands and requests leave through the global bus.
 */
#include "features/mainland/super_managers/ui/super_manager_rows.h"

#include "domain/mine_identifier.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_parts.h"
#include "features/mainland/super_managers/ui/super_manager_rarity_config.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"

namespace lw {
namespace {

// Throws std::bad_cast for a normal manager, so call it only for one that Knows accepts.
ISuperManagerModel& AsSuperManager(IManagerModel& manager) {
  return dynamic_cast<ISuperManagerModel&>(manager);
}

}  // namespace

bool SuperManagerRows::Knows(const IManagerModel& manager) const {
  // The cast of a pointer gives null for a normal manager where a cast of a reference would throw.
  return dynamic_cast<const ISuperManagerModel*>(&manager) != nullptr;
}

void SuperManagerRows::Show(IDisposer& owner, ManagerStatView& view, IManagerModel& manager) {
  ISuperManagerModel& superManager = AsSuperManager(manager);
  ManagerPortraitView& portrait = view.Card.Portrait;
  const int id = superManager.Id();
  const bool rentable = data_.IsRentable(id);
  view.Card.SetRankText(manager.RankText(rarities_.GetRarityTextColorHexCode()));
  // The effect is redrawn along with the level, also for a rentable one whose label stays at MAX.
  // View, manager and portrait are captured by reference and must outlive the owner's
  // subscriptions.
  superManager.Level().Subscribe(owner, [&view, &manager, &portrait, rentable](int level) {
    portrait.SetLevel(rentable ? ScriptLocalization::Get("MAX") : std::to_string(level));
    view.Card.ShowEffect(manager);
  });
  portraits_.ShowRegionAndPassives(portrait, superManager, owner);
  // SetUpgradeArrows takes both flags at once, so a change of either one reads both current values
  // again.
  MergeAsUnit(superManager.CanBeUpgraded(), superManager.CanBePromoted()).Subscribe(owner, [&portrait, &superManager] {
    portrait.SetUpgradeArrows(superManager.CanBeUpgraded().Value(), superManager.CanBePromoted().Value());
  });
  if (rentable) {
    superManager.SecondsUntilRentalExpires().Subscribe(
        owner, [&portrait](std::int64_t seconds) { portrait.SetRentalSeconds(seconds); });
  }
  view.UpgradePanelButton.OnClick().Subscribe(owner,
                                              [id] { GlobalBus().Publish(OpenSuperManagerUpgradePanelCommand{id}); });
}

// The place is read from the pool, which knows it in every mine: the manager's own target is only that of the open
// mine.
void SuperManagerRows::ShowWhereElsewhere(ManagerStatView& view, const IManagerModel& manager, int targetId) {
  const auto& superManager = dynamic_cast<const ISuperManagerModel&>(manager);
  ManagerPortraitView& portrait = view.Card.Portrait;
  const std::optional<int> mine = superManager.CurrentAssignedMine();
  // Target() may be null, hence the check before its id is compared with that of the place whose
  // list is shown.
  const bool worksHere = manager.Target() && manager.Target()->Id() == targetId;
  // The marker is hidden explicitly, so one set by an earlier call doesn't linger once the super
  // manager is free or works here.
  if (!mine || worksHere) {
    portrait.HideAssignedToAnotherTarget();
  } else if (manager.IsAssignedInCurrentMine()) {
    // Same mine, other place: seen from target 2, a super manager at tier 4 of the open mine is
    // marked with shaft number 4. Without a tier the number falls back to 1.
    portrait.ShowAssignedToAnotherTarget(
        ScriptLocalization::Get("ManagerShaftNumber", superManager.AssignedTier().value_or(1)));
  } else {
    portrait.ShowAssignedToAnotherTarget(mines_.GetMineName(*mine), MineMarkerIcon(mines_, event_, *mine));
  }
}

// The panel frees the old place, gives it a normal manager and then assigns the super manager here.
void SuperManagerRows::AskToMoveHere(IManagerModel& manager, Action assignHere) {
  // Nothing moves yet: the action travels with the event and runs only if the player confirms.
  GlobalBus().Publish(OpenSuperManagerReassignPanelEvent{&AsSuperManager(manager), std::move(assignHere)});
}

}  // namespace lw
