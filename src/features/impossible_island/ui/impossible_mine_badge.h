#pragma once

#include "domain/mine_states.h"
#include "engine/container/inject.h"
#include "engine/reactive/observable.h"
#include "map/view/notifications.h"

// The badge of the island mine being played, on the map and in its small panel: its next shaft or its barrier.

namespace lw {

class IActiveImpossibleMineProvider;
class IClosedMineModelsProvider;
class ICashModel;
class ISelectedMineProvider;

// What the badge of an island mine says: nothing unless it is the one being played; its next shaft only while the
// island cash pays for it.
MapNotificationType ImpossibleMineNotificationState(bool running, UnlockState barrier, bool canAfford);

// The island mines' badges. They have no dismissal: they tell of the running mine's shafts and barrier only, whether
// that mine is open or the player is elsewhere.
class MapImpossibleMineNotificationModel final {
 public:
  LW_INJECT(MapImpossibleMineNotificationModel(IActiveImpossibleMineProvider& active, IClosedMineModelsProvider& closed,
                                               ISelectedMineProvider& selected, ICashModel& cash))
      : active_(active), closed_(closed), selected_(selected), cash_(cash) {}

  // The present one at once, then every change, and every second of a barrier's countdown. Which mine is being played,
  // and where, is read when asked.
  Observable<MapNotification> Notification(int mineId) const;

 private:
  IActiveImpossibleMineProvider& active_;
  IClosedMineModelsProvider& closed_;
  ISelectedMineProvider& selected_;
  ICashModel& cash_;
};

}  // namespace lw
