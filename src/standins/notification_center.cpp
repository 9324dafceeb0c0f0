/*
 * Holds sent notifications by id until a tick finds one due, then moves it to the displayed ones
 * and announces its id.
 */
#include "standins/notification_center.h"

#include <algorithm>

#include "engine/clock/clock.h"

namespace lw {

int StandInNotificationCenter::Send(const AndroidNotification& notification, const std::string& channelId,
                                    std::optional<int> id) {
  // An id given by the caller replaces whatever is scheduled under it. The id is returned even
  // when the channel is unknown and nothing was scheduled.
  if (!id) id = nextId_++;
  if (channels_.contains(channelId)) scheduled_[*id] = notification;
  return *id;
}

void StandInNotificationCenter::UpdateScheduled(int id, const AndroidNotification& notification,
                                                const std::string& channelId) {
  if (scheduled_.contains(id)) Send(notification, channelId, id);
}

void StandInNotificationCenter::Cancel(int id) {
  scheduled_.erase(id);
  displayed_.erase(id);
}

void StandInNotificationCenter::CancelAll() {
  scheduled_.clear();
  displayed_.clear();
}

void StandInNotificationCenter::Tick() {
  const auto due = std::ranges::find_if(scheduled_, [](const auto& entry) {
    return entry.second.FireTime <= (entry.second.IsLocalTime ? Clock::LocalNow() : Clock::UtcNow());
  });
  if (due == scheduled_.end()) return;
  // One a tick, lowest id first; others that are due wait for later ticks. Both maps change before
  // the id is announced, so a subscriber already finds it displayed.
  const int id = due->first;
  displayed_[id] = due->second;
  scheduled_.erase(due);
  delivered_.OnNext(id);
}

}  // namespace lw
