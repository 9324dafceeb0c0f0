#pragma once

#include "analytics/data_platform/metadata.h"
#include "analytics/events/metadata_interfaces.h"

// The game's answers to what the data platform asks with every event.
namespace lw {

class Container;

// Whether the player is signed in to the phone's game services. Where nothing is bound as this, nobody is.
class IPlatformSignInStatus {
 public:
  virtual ~IPlatformSignInStatus() = default;
  virtual bool IsSignedIn() const = 0;
};

// Binds them, and the data platform's client over them, on the project level. The client is online while the player has
// consented, and the game is connected, in the foreground and not quitting.
void InstallDataPlatform(Container& project, Callback<WebService()> endpointService, Callback<WebService()> geoIp);

}  // namespace lw
