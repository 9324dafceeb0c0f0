#pragma once

#include <map>
#include <string>

#include "domain/mine_states.h"
#include "domain/mine_types.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/ui/label.h"
#include "framework/views/view_pool.h"

namespace lw {

class AbstractMineModel;
class ICashModel;
class IEventBus;
class ISelectedMineProvider;
class MineViewVisibilityModel;
class UnlockedMineModel;
struct MineSavegame;
struct Savegame;

// What waits for the player in a mine.
LW_ENUM(MapNotificationType, MineShaftAvaliable = 0, BarrierAvaliable = 1, BarrierProgress = 2, BarrierComplete = 3,
        None = 4);

MapNotificationType GetNotificationState(bool visible, UnlockState unlockState);

struct MapNotification {
  std::string Text() const;

  MapNotificationType Type = MapNotificationType::None;
  // While a barrier is being removed.
  std::int64_t SecondsLeft = 0;
};

// Whether a mine has something to tell: its next shaft can be paid, or its barrier needs attention. Once the player has
// looked at the mine it keeps quiet until something new happens. The next mine and the event mine never tell anything.
class MapMineNotificationModel {
 public:
  LW_INJECT(MapMineNotificationModel(AbstractMineModel& mine, Savegame& savegame, ICashModel& cash, IEventBus& bus,
                                     IDisposer& disposer));

  // A super mine's badge stands still, and goes once the super mine has ended.
  bool IsSuperMine() const { return isSuperMine_; }
  // The present one at once, then every change, and every second of a barrier's countdown.
  Observable<MapNotification> Notification() const;

 private:
  void OnBarrierChanged(UnlockState state);
  bool CheckIfCashAvailable(double cash);
  bool IsNotDismissed() const;

  const UnlockedMineModel* mine_;
  bool isSuperMine_;
  std::shared_ptr<MineSavegame> record_;
  ReactiveProperty<bool> notificationVisible_;
  bool mineShaftAvailable_ = false;
};

// A notification as a small icon and a text: the badge over a mine, and the line in its enter panel.
class MapMineNotificationView final : public View {
 public:
  void SetNotification(const MapNotification& notification);

 private:
  Node& badge_ = Child("Badge");
  Node& clock_ = Child("Clock");
  Node& plusSign_ = Child("Plus");
  Node& tick_ = Child("Tick");
  Label& text_ = Child<Label>("NotificationText");
};

// Hangs a mine's badge on the anchor.
class MapMineNotificationController {
 public:
  LW_INJECT(MapMineNotificationController(MapMineNotificationModel& model, Node& anchor,
                                          IViewPool<MapMineNotificationView>& views, IDisposer& disposer));
};

// Dismisses the open mine's notification whenever the player looks at that mine, unless its barrier is being removed.
class ActiveMineNotificationDismissController {
 public:
  LW_INJECT(ActiveMineNotificationDismissController(ISelectedMineProvider& map, MineViewVisibilityModel& visibility,
                                                    IDisposer& disposer));
};

// Where on the open map the things that belong to a mine are hung.
class INotificationTransformProvider {
 public:
  virtual ~INotificationTransformProvider() = default;

  // Throws NullReferenceError for a mine that has no place.
  virtual Node& GetNotificationTransformForResource(MineResource resource) const = 0;
};

class INotificationTransformUpdater {
 public:
  virtual ~INotificationTransformUpdater() = default;

  // Throws ArgumentError for a mine that has its place already.
  virtual void SetNotificationTransformForResource(MineResource resource, Node& anchor) = 0;
  virtual void ClearNotificationParent() = 0;
};

class NotificationTransformService final
    : public Implements<INotificationTransformProvider, INotificationTransformUpdater> {
 public:
  LW_INJECT(NotificationTransformService(IEventBus& bus, IDisposer& disposer));

  Node& GetNotificationTransformForResource(MineResource resource) const override;
  void SetNotificationTransformForResource(MineResource resource, Node& anchor) override;
  void ClearNotificationParent() override { notificationParents_.clear(); }

 private:
  std::map<MineResource, Handle<Node>> notificationParents_;
};

}  // namespace lw
