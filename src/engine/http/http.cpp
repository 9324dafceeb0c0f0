/*
 * Builds the shared failure for an over-long answer and percent-encodes text, byte by byte, for an
 * address.
 */
#include "engine/http/http.h"

#include <fmt/format.h>

#include <iterator>

namespace lw {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

HttpResponse TooLongAnswer(std::size_t maxBytes) {
  return {.Error = fmt::format("The answer is longer than {} bytes", maxBytes), .IsTooLong = true};
}

std::string EscapeUrlPiece(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Unsigned bytes keep values above 127 from formatting as negative numbers: a space gives %20,
  // and a two-byte UTF-8 letter gives two escapes.
  for (const unsigned char c : text) {
    if (IsUnreserved(c)) {
      escaped += static_cast<char>(c);
    } else {
      fmt::format_to(std::back_inserter(escaped), "%{:02X}", c);
    }
  }
  return escaped;
}

}  // namespace lw
