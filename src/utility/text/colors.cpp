/*
 * Writes colours as rich-text hex from R, G and B alone; a channel of 0.5 becomes 127.5, which is
 * cut to 7F.
 */
#include "utility/text/colors.h"

#include <fmt/core.h>

#include "engine/core/numeric.h"

namespace lw {

std::string ToHexString(Color color) {
  const auto byte = [](float channel) { return static_cast<int>(Clamp01(channel) * 255); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(color.R), byte(color.G), byte(color.B));
}

std::string ToTmpColorTag(Color color) {
  return "<color=" + ToHexString(color) + ">";
}

}  // namespace lw
