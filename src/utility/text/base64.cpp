/*
 * Turns bytes into Base64 text and back by packing three bytes, or four digits of six bits, into
 * one 24-bit group and cutting it up the other way. Both directions rest on the one Digits
 * alphabet; decoding looks digits up in Values, a reverse table built from it when compiling.
 */
#include "utility/text/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/errors.h"

namespace lw {
namespace {

constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int NotADigit = -1;

constexpr std::array<int, 256> MakeValues() {
  std::array<int, 256> values{};
  values.fill(NotADigit);
  for (std::size_t digit = 0; digit < Digits.size(); ++digit)
    values[static_cast<unsigned char>(Digits[digit])] = static_cast<int>(digit);
  return values;
}

constexpr std::array<int, 256> Values = MakeValues();

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t taken = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < taken ? static_cast<unsigned char>(bytes[at + i]) : 0u);
    }
    // One byte taken gives two digits and two bytes give three; the rest is padding. The single
    // byte 0x4D becomes "TQ==".
    for (std::size_t i = 0; i < 4; ++i) text += i <= taken ? Digits[group >> (18 - 6 * i) & 63] : '=';
  }
  return text;
}

std::string FromBase64(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (const char c : text) {
    if (!IsWhiteSpace(c)) digits += c;
  }
  const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
  if (digits.size() % 4 != 0) throw FormatError("The text is not valid Base64");
  std::string bytes;
  bytes.reserve(digits.size() / 4 * 3);
  for (std::size_t at = 0; at < digits.size(); at += 4) {
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      // Only one or two closing '=' count as padding; an '=' anywhere else has the value NotADigit
      // and throws.
      const bool isPadding = at + i >= digits.size() - padding;
      const int value = isPadding ? 0 : Values[static_cast<unsigned char>(digits[at + i])];
      if (value == NotADigit) throw FormatError("The text is not valid Base64");
      group = group << 6 | static_cast<std::uint32_t>(value);
    }
    // Padding shortens the last group alone: "TQ==" gives 3 - 2 = 1 byte.
    const std::size_t kept = at + 4 == digits.size() ? 3 - padding : 3;
    for (std::size_t i = 0; i < kept; ++i) bytes += static_cast<char>(group >> (16 - 8 * i) & 0xff);
  }
  return bytes;
}

}  // namespace lw
