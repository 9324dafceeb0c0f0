#pragma once

#include <map>

#include "engine/reactive/subject.h"
#include "player_services/notification_context.h"

namespace lw {

// Keeps notifications in memory, and moves each to its tray when the time has come. Nothing reaches the desktop.
class StandInNotificationCenter final : public Implements<INotificationCenter, ITickable> {
 public:
  // By id.
  using Notifications = std::map<int, AndroidNotification>;

  const Notifications& Scheduled() const { return scheduled_; }
  const Notifications& Displayed() const { return displayed_; }

  // As on a phone, what is sent on a channel that was never registered is dropped.
  void RegisterChannel(const NotificationChannel& channel) override { channels_[channel.Id] = channel; }
  int Send(const AndroidNotification& notification, const std::string& channelId, std::optional<int> id) override;
  void UpdateScheduled(int id, const AndroidNotification& notification, const std::string& channelId) override;

  void Cancel(int id) override;
  void CancelAllDisplayed() override { displayed_.clear(); }
  void CancelAll() override;

  Observable<int> OnDelivered() const override { return delivered_; }
  void Tick() override;

 private:
  std::map<std::string, NotificationChannel> channels_;
  Notifications scheduled_;
  Notifications displayed_;
  Subject<int> delivered_;
  // Clear of the mine ids, which barriers use as theirs.
  int nextId_ = 1'000'000;
};

}  // namespace lw
