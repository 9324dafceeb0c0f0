/*
 * Holds the parts of the geometry types that need library calls: vector length, rectangle
 * intersection and union, and the parsing of hexadecimal colours.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/numeric.h"

namespace lw {

float Vec2::Length() const {
  return std::hypot(X, Y);
}

Rect Rect::Intersection(const Rect& other) const {
  // Rectangles that do not meet give a Min beyond Max, which IsEmpty reports; Width or Height is
  // then negative.
  return {{std::max(Min.X, other.Min.X), std::max(Min.Y, other.Min.Y)},
          {std::min(Max.X, other.Max.X), std::min(Max.Y, other.Max.Y)}};
}

Rect Rect::Union(const Rect& other) const {
  return {{std::min(Min.X, other.Min.X), std::min(Min.Y, other.Min.Y)},
          {std::max(Max.X, other.Max.X), std::max(Max.Y, other.Max.Y)}};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  const bool isShort = text.size() == 3 || text.size() == 4;
  if (!isShort && text.size() != 6 && text.size() != 8) return std::nullopt;

  const std::size_t digits = isShort ? 1 : 2;
  // Alpha stays at 255 when the text has no digits for it.
  unsigned char channels[] = {255, 255, 255, 255};
  for (std::size_t i = 0; i < text.size() / digits; ++i) {
    const char* first = text.data() + i * digits;
    // Parsing stops at the first character that is no hex digit, so comparing the end rejects
    // "1g".
    if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) return std::nullopt;
    // Doubles the digit: "#f80" gives 255, 136 and 0, the same as "#ff8800".
    if (isShort) channels[i] *= 0x11;
  }
  return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace lw
