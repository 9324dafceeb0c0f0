#include "engine/platform/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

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

// Every analytics event carries it, so it is one small read from a file that stays open: opening it again, or reading
// it through a stream, would take longer than all the rest of the event's metadata. Each read gives the present figure.
std::int64_t ResidentMemory() {
  static const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  static const std::int64_t pageSize = sysconf(_SC_PAGESIZE);
  if (file < 0) return 0;
  std::array<char, 128> text{};
  const ssize_t length = pread(file, text.data(), text.size(), 0);
  // The line starts with the mapped pages and the resident pages.
  const char* end = text.data() + std::max<ssize_t>(length, 0);
  std::int64_t mappedPages = 0;
  std::int64_t residentPages = 0;
  const auto mapped = std::from_chars(text.data(), end, mappedPages);
  if (mapped.ec != std::errc{} || mapped.ptr == end) return 0;
  std::from_chars(mapped.ptr + 1, end, residentPages);
  return residentPages * pageSize;
}

std::int64_t SystemMemory() {
  return sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE);
}

}  // namespace lw
