/*
 * Words the misses of a lenient reading, holding only the first lines and a running count.
 */
#include "engine/json/read_apart.h"

namespace lw {

std::string detail::LeftOutPast(size_t count, size_t bound) {
  return "left out " + std::to_string(count) + " entries past the first " + std::to_string(bound);
}

void ReadApartMisses::operator()(const std::string& path, const std::string& reason) {
  if (count_++ < Shown) shown_.push_back((path.empty() ? "/" : path) + (reason.starts_with('/') ? "" : ": ") + reason);
}

std::vector<std::string> ReadApartMisses::Lines() const {
  std::vector<std::string> lines = shown_;
  // With 7 misses, five lines are kept and this adds "2 more values".
  if (count_ > Shown) lines.push_back(std::to_string(count_ - Shown) + " more values");
  return lines;
}

}  // namespace lw
