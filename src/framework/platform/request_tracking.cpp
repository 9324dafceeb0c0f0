/*
 * Asks for the tracking permission and reports its status. An iPhone with a bridge gets the native
 * answer, other mobile cases count as authorized, and elsewhere a counter steps through the
 * possible answers.
 */
#include "framework/platform/request_tracking.h"

#include "framework/platform/application_services.h"

namespace lw {
namespace {

using TrackingStatus = AppTrackingAuthorizationStatus;

// A number that names no status becomes Error, so callers can rely on a defined value.
TrackingStatus ToStatus(int number) {
  const auto status = static_cast<TrackingStatus>(number);
  return IsDefined(status) ? status : TrackingStatus::Error;
}

}  // namespace

// The bridge is dropped off iPhone, so one null test later covers both Android and a missing
// bridge.
RequestTrackingService::RequestTrackingService(IRuntimePlatformService& platform, INativeBridge* bridge,
                                               IDisposer& disposer)
    : platform_(platform), bridge_(platform.IsIphone() ? bridge : nullptr), disposer_(disposer) {}

Promise<TrackingStatus> RequestTrackingService::RequestTracking() {
  if (!platform_.IsMobilePlatform()) return NextDesktopAnswer();
  if (!bridge_) return Promise<TrackingStatus>::Resolved(TrackingStatus::Authorized);
  const PromiseFacade<TrackingStatus> answer;
  // Subscribed before the request goes out, so that a status delivered during the call is not
  // missed.
  bridge_->ReceivedStatus().First().Subscribe(disposer_, [answer](int status) { answer.Resolve(ToStatus(status)); });
  bridge_->RequestTracking();
  return answer;
}

TrackingStatus RequestTrackingService::CurrentStatus() const {
  if (!platform_.IsMobilePlatform()) return ToStatus(desktopStatus_);
  return bridge_ ? ToStatus(bridge_->CurrentAuthorizationStatus()) : TrackingStatus::Authorized;
}

Promise<TrackingStatus> RequestTrackingService::NextDesktopAnswer() {
  // The counter moves before it is converted, so the answer is the status after the current one,
  // and CurrentStatus then agrees with it. At NotIos14 the call rejects instead and sets the
  // counter back.
  if (CurrentStatus() != TrackingStatus::NotIos14) return Promise<TrackingStatus>::Resolved(ToStatus(++desktopStatus_));
  desktopStatus_ = -2;
  return Promise<TrackingStatus>::Rejected(Error("Test Reject"));
}

}  // namespace lw
