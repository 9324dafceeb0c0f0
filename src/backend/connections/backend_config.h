#pragma once

#include <cstddef>

#include "engine/container/inject.h"

namespace lw {

struct CurrentVersion;

// The backend's fixed settings.
struct BackendConfig {
  // How long a caller that must not wait forever gives a call (the blocking loading overlay, the statistics).
  static constexpr double BackendTimeout = 10;
  // The longest answer of a call that the game reads; a longer one fails as it arrives, and nothing of it is kept. The
  // longest that the game needs is a cloud savegame, of some 200 KB for a player who has it all.
  static constexpr std::size_t MaxAnswerBytes = 4 << 20;

  // The server-script revision of release builds, and the one of development builds, which the developer tools change.
  static constexpr int CurrentCloudScriptReleaseVersion = 829;
  static constexpr int DefaultCloudScriptDebugVersion = 497;
  static int CurrentCloudScriptDebugVersion();
  static void SetCurrentCloudScriptDebugVersion(int revision);

  // Whether the developer tools count requests: the device preference "backend.countRequests".
  static bool CountBackendRequests();
};

// The server-script revision that each call asks for, read anew at every call.
class CloudScriptRevisionProvider {
 public:
  LW_INJECT(CloudScriptRevisionProvider(const CurrentVersion& version)) : version_(version) {}

  // The release revision for a production backend configuration, else the development one.
  int CloudScriptRevisionToUse() const;

 private:
  const CurrentVersion& version_;
};

}  // namespace lw
