/*
 * Sets up the continents of an opened map, their locks and the friends' markers.
 * ContinentInitializer walks the views, gives each a ContinentController, and creates a
 * ContinentUnlockController where a lock is due. The lock follows the map model and answers a tap
 * with either ContinentUnlockedEvent or a banner. The subscriptions hang on the disposer, and some
 * refer to the controller and the view, which must live as long.
 */
#include "map/view/continents.h"

#include "domain/mine_identifier.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "map/model/map_config.h"
#include "map/model/map_model.h"
#include "map/view/map_view.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/friends/friends_progress.h"

namespace lw {

ContinentController::ContinentController(ContinentView& view, const ContinentConfig& config, IEventBus& bus,
                                         IDisposer& disposer) {
  view.SetIsVisible(config.IsContinentEnabled(view.ContinentType()));
  view.Teaser.ClickedInside().Subscribe(disposer,
                                        [&bus] { bus.Publish(OpenTextBannerEvent{ScriptLocalization::ComingSoon()}); });
}

ContinentUnlockController::ContinentUnlockController(ContinentView& view, MapModel& map, IMineIdentifierData& mines,
                                                     IGenericFeedbackFactory& feedback, IEventBus& bus,
                                                     IDisposer& disposer)
    : view_(view), map_(map), mines_(mines), feedback_(feedback), bus_(bus) {
  const ContinentType continent = view.ContinentType();
  ContinentUnlockView& lock = view.UnlockView;
  // Two separate switches: SetActive stands for the lock as a whole, which ContinentInitializer
  // has just turned off, and SetUiVisible follows the drawers below.
  lock.SetActive(true);
  lock.SetUiVisible(true);
  lock.ContinentName.SetText(mines.GetLocalizedContinentName(continent));
  lock.Padlock.SetUnlockCost(map.ContinentUnlockCost(continent), mines.GetCashTypeForContinentUnlock(continent));

  // The flag speaks of the next continent alone, so each lock also compares its own. If the second
  // continent is next and affordable, the third one's padlock still stays shut. NextContinent is
  // asked anew with each value.
  map.UnlockingNextContinentIsPossible().Subscribe(disposer, [&map, &lock, continent](bool possible) {
    lock.Padlock.SetUnlockPossible(possible && continent == map.NextContinent());
  });
  // A click also arrives while the padlock is shut, carrying false, and then leads to the
  // explanation.
  lock.Padlock.UnlockButton.OnClickInteractable().Subscribe(
      disposer, [this](bool possible) { possible ? Unlock() : ExplainLock(); });
  bus.OnEvent<MapDrawerStateChangedEvent>().Subscribe(
      disposer, [&lock](const MapDrawerStateChangedEvent& drawer) { lock.SetUiVisible(!drawer.IsOpen); });
}

void ContinentUnlockController::Unlock() {
  // The lock goes at once, without waiting for an answer to the event. This method itself writes
  // no record and takes no money.
  view_.UnlockView.SetActive(false);
  bus_.Publish(ContinentUnlockedEvent{view_.ContinentType()});
  feedback_.ShowFeedbackForContinentUnlocked(view_.ContinentType());
}

void ContinentUnlockController::ExplainLock() const {
  const ContinentType continent = view_.ContinentType();
  // Counts on mine ids running on from one continent to the next. If the continent starts with
  // mine 6, this is 5: a player whose highest is 4 is told to unlock mine 5 first, and one at 5 is
  // told that cash is missing.
  const int lastMineBefore = mines_.FirstMineOfContinent(continent) - 1;
  bus_.Publish(OpenTextBannerEvent{map_.HighestUnlockedMineNumber() < lastMineBefore
                                       ? ScriptLocalization::UnlockXFirst(mines_.GetMineName(lastMineBefore))
                                       : NotEnoughCashText(mines_.GetCashTypeForContinentUnlock(continent))});
}

ContinentInitializer::ContinentInitializer(MapView& view, MapModel& map, const ContinentConfig& config,
                                           Factory<ContinentController(ContinentView&)> continents,
                                           Factory<ContinentUnlockController(ContinentView&)> locks) {
  for (ContinentView* continent : view.ContinentViews()) {
    continents.Create(*continent);
    // The map's view is pooled and may still show a lock from an earlier opening, so it is hidden
    // before the check. The unlock controller shows it again, hence this order.
    continent->UnlockView.SetActive(false);
    const ContinentType type = continent->ContinentType();
    if (config.IsContinentEnabled(type) && !map.IsContinentUnlocked(type)) locks.Create(*continent);
  }
}

MapFriendsProgressInitializer::MapFriendsProgressInitializer(MapView& view, IMineIdentifierData& mines,
                                                             FriendsProgressMarkers* markers, IDisposer& disposer) {
  if (!markers) return;
  for (const ContinentView* continent : view.ContinentViews()) {
    for (const MapFriendsProgressViewPosition& position : continent->MapFriendsPositions()) {
      // The resource is copied into the filter, since the filter outlasts the loop. A friend whose
      // highest mine is unknown to the mine data matches no site.
      markers->ShowOnMap(disposer, *position.Transform,
                         [&mines, resource = position.MineResource](const FriendProgress& friendProgress) {
                           const MineIdentity* mine = mines.Find(friendProgress.HighestUnlockedMine);
                           return mine && mine->Resource == resource;
                         });
    }
  }
}

}  // namespace lw
