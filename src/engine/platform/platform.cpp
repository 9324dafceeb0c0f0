#include "engine/platform/platform.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/process_wide.h"

namespace lw {

Platform& Platform::Get() {
  return ProcessWide<Platform>();
}

std::string SystemLocale() {
  constexpr const char* Fallback = "en_US";
  if (!Platform::Get().HasWindow) return Fallback;
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    // Drops an encoding, a modifier or further choices: "de_AT.UTF-8@euro", "fr:en".
    const std::string_view whole = value;
    const std::string locale(whole.substr(0, whole.find_first_of(".@:")));
    return locale.empty() || locale == "C" || locale == "POSIX" ? Fallback : locale;
  }
  return Fallback;
}

std::int64_t ResidentMemory() {
  std::int64_t mappedPages = 0;
  std::int64_t residentPages = 0;
  std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE);
}

std::int64_t SystemMemory() {
  return sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE);
}

}  // namespace lw
