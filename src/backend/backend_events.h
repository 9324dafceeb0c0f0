#pragma once

#include "engine/clock/date_time.h"

// The events of the backend layer. Other modules may include this header alone.
namespace lw {

// A feature's online action cannot run; the connection banner names the likely cause.
struct ConnectivityIssuesBannerEvent {};

// The server's current time.
struct GotServerTimeEvent {
  DateTime Time;
};

// The account's links changed, or its information arrived.
struct DeviceLinkedEvent {};
struct UnlinkedDeviceIdEvent {};
struct UnlinkedPlatformEvent {};
struct GotAccountInfoEvent {};

// The player asked to reload the expeditions.
struct ExpeditionReloadRequestedEvent {};

}  // namespace lw
