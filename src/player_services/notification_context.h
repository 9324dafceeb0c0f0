#pragma once

#include <optional>
#include <string>

#include "domain/service_types.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/reactive/observable.h"

namespace lw {

struct AndroidNotification {
  std::string Title;
  std::string Text;
  std::string SmallIcon;
  std::string LargeIcon;
  DateTime FireTime;
  // Whether that is a time on the device's wall clock, rather than UTC.
  bool IsLocalTime = false;
};

struct NotificationChannel {
  enum class Importance { Low, Default, High };

  std::string Id;
  std::string Name;
  std::string Description;
  Importance Level = Importance::Default;
};

// The device's own service for local notifications.
class INotificationCenter {
 public:
  virtual ~INotificationCenter() = default;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;

  // Gives the notification's id, which the device chooses unless there is one. An id in use is taken over.
  virtual int Send(const AndroidNotification& notification, const std::string& channelId, std::optional<int> id) = 0;
  virtual void UpdateScheduled(int id, const AndroidNotification& notification, const std::string& channelId) = 0;

  // Cancel and CancelAll remove both what is scheduled and what is shown.
  virtual void Cancel(int id) = 0;
  virtual void CancelAllDisplayed() = 0;
  virtual void CancelAll() = 0;

  // The id of each notification that is delivered while the game runs.
  virtual Observable<int> OnDelivered() const = 0;
};

class NotificationFactory {
 public:
  // The time is local for the two reminders, and otherwise UTC. A source without content gives an empty record.
  static AndroidNotification CreateAndroidNotification(NotificationSource source, DateTime time);
};

// Hands notifications to the device, and keeps their ids in the preferences so that a later run can cancel them.
// A source has one notification, or one for each explicit id.
class AndroidNotificationContext final {
 public:
  AndroidNotificationContext(INotificationCenter& center, IDisposer& disposer);

  void ScheduleNotification(NotificationSource source, DateTime time, std::optional<int> id = {});
  // Both do nothing for a notification that is not remembered.
  void UpdateNotification(NotificationSource source, DateTime time, std::optional<int> id = {});
  void CancelNotification(NotificationSource source, std::optional<int> id = {});

  void CancelAllDisplayedNotifications() { center_.CancelAllDisplayed(); }
  void CancelAllNotifications() { center_.CancelAll(); }

 private:
  INotificationCenter& center_;
};

}  // namespace lw
