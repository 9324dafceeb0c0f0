#pragma once

#include "engine/container/inject.h"

namespace lw {

class DebugConsole;
class IPlayerPrefs;
struct CurrentVersion;

// Fills the console's page about the build and the player's settings.
class SystemInfoService final {
 public:
  LW_INJECT(SystemInfoService(DebugConsole& console, const CurrentVersion& version, IPlayerPrefs& prefs));
};

}  // namespace lw
