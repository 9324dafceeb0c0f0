#pragma once

#include "engine/clock/date_time.h"

namespace lw {

// Reminds the player, through the device, of what becomes ready while the game is closed. Times are UTC.
class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;

  // Each mine has at most one barrier notification.
  virtual void ScheduleBarrierNotification(DateTime deliveryTime, int mineId) = 0;
  virtual void UpdateBarrierNotification(DateTime deliveryTime, int mineId) = 0;
  virtual void CancelBarrierNotification(int mineId) = 0;

  virtual void ScheduleDailyRewardNotification(DateTime deliveryTime) = 0;
  virtual void CancelDailyRewardNotification() = 0;
};

}  // namespace lw
