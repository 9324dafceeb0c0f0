/*
 * Prepares texts for display and storage: wraps them in rich-text tags, normalizes GUIDs, writes
 * capitals and initials, lays out tables and strips unwanted characters. Work on letters goes by
 * whole characters rather than bytes, since a letter of UTF-8 may take several. The functions
 * share no state.
 */
#include "utility/text/text_helpers.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "engine/core/strings.h"
#include "utility/text/colors.h"

namespace lw {

std::string RichTextStringHelper::Colorize(std::string_view text, std::string_view color) {
  return fmt::format("<color={}>{}</color>", color, text);
}

std::string RichTextStringHelper::Colorize(std::string_view text, Color color) {
  return Colorize(text, ToHexString(color));
}

std::string RichTextStringHelper::GetColorTagOpen(std::string_view hexDigits) {
  return fmt::format("<color=#{}>", hexDigits);
}

std::string RichTextStringHelper::NonBreaking(std::string_view text) {
  return fmt::format("<nobr>{}</nobr>", text);
}

std::string RichTextStringHelper::ResizeProportional(std::string_view text, int percentage) {
  return fmt::format("<size={}%>{}</size>", percentage, text);
}

std::optional<std::string> TryParseGuid(std::string_view text) {
  text = Trim(text);
  if ((text.starts_with('{') && text.ends_with('}')) || (text.starts_with('(') && text.ends_with(')'))) {
    text = text.substr(1, text.size() - 2);
  }
  std::string guid = ToLower(ReplaceAll(text, "-", ""));
  if (guid.size() != 32 || guid.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
  // Going from the back keeps the earlier positions valid; from the front they would have to be 8,
  // 13, 18 and 23.
  for (const int position : {20, 16, 12, 8}) guid.insert(position, "-");
  // A text of 32 characters had no hyphens; in any other, each hyphen must stand exactly where the
  // result has it.
  if (text.size() != 32 && ToLower(text) != guid) return std::nullopt;
  return guid;
}

namespace {

// The capital of a letter of Latin-1 or Latin Extended-A, or the character itself.
char32_t UpperLatinLetter(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c == U'\u00b5') return U'\u039c';  // the micro sign's capital is the Greek mu
  // U+00F7 is the division sign, which lies among the letters but has no capital.
  if (c >= U'\u00e0' && c <= U'\u00fe' && c != U'\u00f7') return c - 0x20;
  if (c == U'\u00ff') return U'\u0178';
  // This must come before the pairs below, where the odd U+0131 would turn into U+0130, a capital
  // with a dot.
  if (c == U'\u0131') return U'I';  // dotless i
  if (c == U'\u017f') return U'S';  // long s
  // Latin Extended-A pairs a capital with its small letter, capital first, but from U+0139 to U+0148 and from U+0179
  // on, the capital stands on the odd place; U+0138 and U+0149 have no capital.
  const bool oddCapitals = (c >= U'\u0139' && c <= U'\u0148') || (c >= U'\u0179' && c <= U'\u017e');
  const bool evenCapitals = (c >= U'\u0100' && c <= U'\u0137') || (c >= U'\u014a' && c <= U'\u0177');
  // For example, U+0142 becomes U+0141 here, and U+0119 becomes U+0118 in the line after.
  if (oddCapitals && c % 2 == 0) return c - 1;
  if (evenCapitals && c % 2 == 1) return c - 1;
  return c;
}

}  // namespace

std::string ToUpperText(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const char32_t c = NextCharacter(text, offset);
    // Handled here because UpperLatinLetter can return just one character.
    if (c == U'\u00df') {
      upper += "SS";
    } else {
      AppendCharacter(upper, UpperLatinLetter(c));
    }
  }
  return upper;
}

std::string ToPlayerInitials(std::string_view fullName) {
  const std::vector<std::string_view> words = Split(Trim(fullName), ' ');
  std::string initials(FirstCharacters(words.front(), 1));
  // A single word gives one initial; "One Two Three" gives "OT".
  if (words.size() > 1) initials += FirstCharacters(words.back(), 1);
  return initials;
}

std::string TextFormatting::PadElementsInLines(const std::vector<std::vector<std::string>>& rows, int padding) {
  // The first row sets the number of columns: a shorter row throws in at(), extra cells of a
  // longer one are left out, and having no rows at all throws too.
  std::vector<int> widths(rows.at(0).size());
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < widths.size(); ++i)
      widths[i] = std::max(widths[i], CharacterCount(row.at(i)) + padding);
  }
  std::vector<std::string> lines;
  for (const auto& row : rows) {
    std::string& line = lines.emplace_back();
    // Widths count characters, not bytes, so accented cells line up. With a padding of 2, the
    // cells "a" and "abc" make a width of 5, and "a" gets 4 spaces.
    for (std::size_t i = 0; i < widths.size(); ++i) line.append(row[i]).append(widths[i] - CharacterCount(row[i]), ' ');
  }
  return Join(lines, "\n");
}

namespace {

bool IsControlOrDirection(char32_t character) {
  // This takes in tabs and line breaks too, so PlainText drops them.
  const bool control = character < 0x20 || (character >= 0x7F && character <= 0x9F);
  const bool direction = character == 0x061C || character == 0x200E || character == 0x200F ||
                         (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
  return control || direction;
}

}  // namespace

std::string PlainText(std::string_view text, int maxCharacters) {
  std::string plain;
  int count = 0;
  for (std::size_t offset = 0; offset < text.size() && count < maxCharacters;) {
    const char32_t character = NextCharacter(text, offset);
    // A dropped character does not count towards maxCharacters.
    if (IsControlOrDirection(character)) continue;
    AppendCharacter(plain, character);
    ++count;
  }
  return plain;
}

}  // namespace lw
