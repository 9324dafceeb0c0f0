#include "player_services/notification_context.h"

#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// Installed devices know the channel by this spelling.
constexpr const char* ChannelId = "default_notification_chanel";

Preference<int> StoredNotificationId(NotificationSource source, std::optional<int> id) {
  return Preference<int>("local_notification_" + EnumName(source) + (id ? "_" + std::to_string(*id) : ""));
}

}  // namespace

AndroidNotification NotificationFactory::CreateAndroidNotification(NotificationSource source, DateTime time) {
  using enum NotificationSource;
  const auto saying = [&](std::string title, std::string text) {
    return AndroidNotification{.Title = std::move(title),
                               .Text = std::move(text),
                               .SmallIcon = "notification_small_icon",
                               .LargeIcon = "ic_foreground",
                               .FireTime = time,
                               .IsLocalTime = source == DailyReminder || source == WeeklyReminder};
  };
  switch (source) {
    case Barrier: return saying("📬Post Office Barrier removed!", "Time to dig deeper, Boss! 😍");
    case DailyReward: return saying("Placehodelr Title", "Placeholder Text");
    case DailyReminder: return saying("🔥Hey, Boss!", "Don't miss out, invest now 📈 and earn big 🤑!");
    case WeeklyReminder: return saying("🎴News Flash!", "The Post Office is now OPEN! 📮📬💌");
    default: return {};
  }
}

AndroidNotificationContext::AndroidNotificationContext(INotificationCenter& center, IDisposer& disposer)
    : center_(center) {
  center.RegisterChannel(
      {ChannelId, "Default Channel", "Generic notifications", NotificationChannel::Importance::High});
  center.OnDelivered().Subscribe(disposer,
                                 [](int id) { StoredNotificationId(NotificationSource::Barrier, id).Delete(); });
}

void AndroidNotificationContext::ScheduleNotification(NotificationSource source, DateTime time, std::optional<int> id) {
  const AndroidNotification notification = NotificationFactory::CreateAndroidNotification(source, time);
  StoredNotificationId(source, id).Set(center_.Send(notification, ChannelId, id));
}

void AndroidNotificationContext::UpdateNotification(NotificationSource source, DateTime time, std::optional<int> id) {
  if (const int stored = StoredNotificationId(source, id).Get()) {
    center_.UpdateScheduled(stored, NotificationFactory::CreateAndroidNotification(source, time), ChannelId);
  }
}

void AndroidNotificationContext::CancelNotification(NotificationSource source, std::optional<int> id) {
  Preference<int> stored = StoredNotificationId(source, id);
  if (stored.Get() == 0) return;
  center_.Cancel(stored.Get());
  stored.Delete();
}

}  // namespace lw
