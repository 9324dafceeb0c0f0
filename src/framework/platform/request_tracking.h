#pragma once

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "utility/promises/promise.h"

namespace lw {

class IRuntimePlatformService;

LW_ENUM(AppTrackingAuthorizationStatus, Error = -1, NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3,
        NotIos14 = 4);

// Asks for the player's permission to track, where the platform has such a permission.
class IRequestTrackingService {
 public:
  virtual ~IRequestTrackingService() = default;

  virtual Promise<AppTrackingAuthorizationStatus> RequestTracking() = 0;
  virtual AppTrackingAuthorizationStatus CurrentStatus() const = 0;
};

// The iPhone's permission dialog. Statuses are the system's own numbers.
class INativeBridge {
 public:
  virtual ~INativeBridge() = default;

  virtual void RequestTracking() = 0;
  virtual Observable<int> ReceivedStatus() const = 0;
  virtual int CurrentAuthorizationStatus() const = 0;
};

// An iPhone asks through its bridge; Android, or a phone without a bridge, is authorized without asking. A desktop has
// no such dialog, and answers successive requests with each possible outcome in turn, a rejection included.
class RequestTrackingService final : public Implements<IRequestTrackingService> {
 public:
  LW_INJECT(RequestTrackingService(IRuntimePlatformService& platform, INativeBridge* bridge, IDisposer& disposer));

  Promise<AppTrackingAuthorizationStatus> RequestTracking() override;
  AppTrackingAuthorizationStatus CurrentStatus() const override;

 private:
  Promise<AppTrackingAuthorizationStatus> NextDesktopAnswer();

  IRuntimePlatformService& platform_;
  INativeBridge* bridge_;
  IDisposer& disposer_;
  int desktopStatus_ = -1;
};

}  // namespace lw
