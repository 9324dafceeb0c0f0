#pragma once

#include "engine/reactive/property.h"
#include "player_services/local_notifications.h"
#include "player_services/notification_context.h"

namespace lw {

class IDispatcher;
class IEventBus;

// The player's switch for all notifications. It belongs to the device, and starts on.
class INotificationPermissionModel {
 public:
  virtual ~INotificationPermissionModel() = default;
  virtual ReactiveProperty<bool> AreNotificationsEnabled() const = 0;
};

class LocalNotificationPermissionModel final : public Implements<INotificationPermissionModel> {
 public:
  LW_INJECT(LocalNotificationPermissionModel(IDisposer& disposer));

  ReactiveProperty<bool> AreNotificationsEnabled() const override { return enabled_; }

 private:
  ReactiveProperty<bool> enabled_;
};

// Also reminds the player a day and a week after leaving the game. Only Android has notifications; anywhere else
// nothing reaches the device. Bound on the savegame level.
class LocalNotificationService final : public Implements<ILocalNotificationService> {
 public:
  LW_INJECT(LocalNotificationService(IDispatcher& dispatcher, IEventBus& bus, INotificationPermissionModel& permission,
                                     INotificationCenter& center, IDisposer& disposer));

  void ScheduleBarrierNotification(DateTime deliveryTime, int mineId) override;
  void UpdateBarrierNotification(DateTime deliveryTime, int mineId) override;
  void CancelBarrierNotification(int mineId) override { Cancel(NotificationSource::Barrier, mineId); }

  void ScheduleDailyRewardNotification(DateTime deliveryTime) override;
  void CancelDailyRewardNotification() override { Cancel(NotificationSource::DailyReward); }

 private:
  void ScheduleDailyAndWeeklyNotifications();
  void CancelDailyAndWeeklyNotifications();
  void Schedule(NotificationSource source, DateTime time, std::optional<int> id = {});
  void Cancel(NotificationSource source, std::optional<int> id = {});

  ReadOnlyProperty<bool> enabled_;
  std::optional<AndroidNotificationContext> context_;
};

}  // namespace lw
