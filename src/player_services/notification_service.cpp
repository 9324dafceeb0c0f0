#include "player_services/notification_service.h"

#include "engine/clock/clock.h"
#include "engine/platform/platform.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

Preference<int> StoredPermission() {
  return Preference<int>("local_notifications_enabled", 1);
}

}  // namespace

LocalNotificationPermissionModel::LocalNotificationPermissionModel(IDisposer& disposer)
    : enabled_(StoredPermission().Get() == 1) {
  enabled_.Subscribe(disposer, [](bool enabled) { StoredPermission().Set(enabled ? 1 : 0); });
}

LocalNotificationService::LocalNotificationService(IDispatcher& dispatcher, IEventBus& bus,
                                                   INotificationPermissionModel& permission,
                                                   INotificationCenter& center, IDisposer& disposer)
    : enabled_(permission.AreNotificationsEnabled()) {
  if (Platform::Get().Kind != PlatformKind::Android) return;
  context_.emplace(center, disposer);

  bus.OnEvent<GameSceneInitializedEvent>().Take(1).Subscribe(disposer, [this] {
    context_->CancelAllDisplayedNotifications();
    CancelDailyAndWeeklyNotifications();
  });
  dispatcher.OnApplicationPauseEnter().Subscribe(disposer, [this] {
    CancelDailyAndWeeklyNotifications();
    ScheduleDailyAndWeeklyNotifications();
  });
  enabled_.Subscribe(disposer, [this](bool enabled) {
    if (!enabled) context_->CancelAllNotifications();
  });
}

void LocalNotificationService::ScheduleBarrierNotification(DateTime deliveryTime, int mineId) {
  Schedule(NotificationSource::Barrier, deliveryTime, mineId);
}

void LocalNotificationService::UpdateBarrierNotification(DateTime deliveryTime, int mineId) {
  CancelBarrierNotification(mineId);
  ScheduleBarrierNotification(deliveryTime, mineId);
}

void LocalNotificationService::ScheduleDailyRewardNotification(DateTime deliveryTime) {
  Schedule(NotificationSource::DailyReward, deliveryTime);
}

void LocalNotificationService::ScheduleDailyAndWeeklyNotifications() {
  Schedule(NotificationSource::DailyReminder, Clock::LocalNow().AddDays(1));
  Schedule(NotificationSource::WeeklyReminder, Clock::LocalNow().AddDays(7));
}

void LocalNotificationService::CancelDailyAndWeeklyNotifications() {
  Cancel(NotificationSource::DailyReminder);
  Cancel(NotificationSource::WeeklyReminder);
}

void LocalNotificationService::Schedule(NotificationSource source, DateTime time, std::optional<int> id) {
  if (context_ && enabled_.Value()) context_->ScheduleNotification(source, time, id);
}

void LocalNotificationService::Cancel(NotificationSource source, std::optional<int> id) {
  if (context_) context_->CancelNotification(source, id);
}

}  // namespace lw
