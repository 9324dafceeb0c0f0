#pragma once

#include <cstdint>
#include <string>

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(PlatformKind, Desktop, Android, Ios);
LW_ENUM(BuildKind, Release, Development);

// What the game is running as. The engine fills it in when it starts; a test may set it to reach the phone branches.
struct Platform {
  static Platform& Get();

  PlatformKind Kind = PlatformKind::Desktop;
  BuildKind Build = BuildKind::Release;
  // Where the savegame and everything else of this player's is kept.
  std::string DataDir;
  // Without a window of its own the game leaves the desktop alone: no browser, no shared clipboard, no system locale.
  bool HasWindow = false;
  // The density of the display, as its system tells it; 160 is the density that design pixels are meant for.
  float DotsPerInch = 160;

  bool IsMobile() const { return Kind != PlatformKind::Desktop; }
  bool IsDevelopmentBuild() const { return Build == BuildKind::Development; }
};

// The user's language and region, as in "pt_BR" or "de". It is "en_US" when the system names none.
std::string SystemLocale();

// The memory that this process holds now, and that the machine has, in bytes.
std::int64_t ResidentMemory();
std::int64_t SystemMemory();

}  // namespace lw
