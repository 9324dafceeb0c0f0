#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace lw {

// Wraps texts in the tags that labels understand.
class RichTextStringHelper {
 public:
  static std::string Colorize(std::string_view text, std::string_view color);
  static std::string Colorize(std::string_view text, Color color);
  static std::string GetColorTagOpen(std::string_view hexDigits);
  static std::string GetColorTagClose() { return "</color>"; }

  static std::string NonBreaking(std::string_view text);
  static std::string ResizeProportional(std::string_view text, int percentage);
};

// The GUID in lower case with hyphens, from 32 digits with or without them, bare or in braces or parentheses.
std::optional<std::string> TryParseGuid(std::string_view text);

// The text in capitals, for a heading: the letters of the Latin alphabets of our languages with their accents (as
// far as Latin Extended-A), not only ASCII. "ß" becomes "SS", as German writes it in capitals, since the capital
// sharp s is rare and missing from many fonts. Every other character, Japanese among them, stays as it is.
std::string ToUpperText(std::string_view text);

// A text from outside as the game shows or stores it: valid UTF-8 (a malformed byte becomes U+FFFD), without control
// characters (C0, DEL, C1) nor the marks that turn the direction of what follows, and at most `maxCharacters` long.
std::string PlainText(std::string_view text, int maxCharacters);

// The first characters of the first and the last word.
std::string ToPlayerInitials(std::string_view fullName);

class TextFormatting {
 public:
  // The rows as a table, each column as wide as its longest cell plus `padding`.
  static std::string PadElementsInLines(const std::vector<std::vector<std::string>>& rows, int padding);
};

}  // namespace lw
