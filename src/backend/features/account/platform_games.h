#pragma once

#include <optional>
#include <string>

#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

namespace lw {

// The platform's game services: the phone's own sign-in, under which the player's backend account and cloud
// savegame follow them from device to device. All three are bound on the project level.
class ISocialAuthenticationService {
 public:
  virtual ~ISocialAuthenticationService() = default;

  // Whether the player is signed in now.
  virtual Promise<bool> IsAuthenticated() = 0;
  // What the backend knows the signed-in player by; rejected while nobody is signed in.
  virtual Promise<std::string> GetAuthenticationToken() = 0;
};

class ISocialAuthenticationModel {
 public:
  virtual ~ISocialAuthenticationModel() = default;

  // True while the player is signed in.
  virtual ReadOnlyProperty<bool> ConnectedToPlatform() const = 0;
};

class ISocialPlatformService {
 public:
  virtual ~ISocialPlatformService() = default;

  // True while a sign-in runs.
  virtual ReadOnlyProperty<bool> LoginProcessOngoing() const = 0;
  // Signs in when signed out, and out when signed in.
  virtual void ChangeSocialPlatformState() = 0;
};

}  // namespace lw
