/*
 * Cuts, joins, parses and decodes text without regard to locale. The numeric parsers share
 * ParseNumber, and the character functions step through UTF-8 with NextCharacter, which moves the
 * offset on by at least one byte, so loops over malformed text still end.
 */
#include "engine/core/strings.h"

#include <bit>
#include <charconv>

namespace lw {
namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = Trim(text);
  // from_chars accepts no leading plus, so one is dropped. In "+-5" it stays, which makes the
  // parse fail instead of giving -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // Empty text and numbers out of range set the error; "12px" stops before its end and is refused
  // too.
  if (error != std::errc{} || end != last) return std::nullopt;
  return value;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& letter : result) {
    if (letter >= from && letter < from + 26) letter = static_cast<char>(letter - from + to);
  }
  return result;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  constexpr std::string_view Blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
  for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  pieces.push_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string result;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so a later piece equal to the first still gets its
    // separator.
    if (&piece != &pieces.front()) result += separator;
    result += piece;
  }
  return result;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at 0 for ever. Replaced text is not searched again, so `to` may
  // contain `from`.
  for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string ToLower(std::string_view text) {
  return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
  return ShiftLetters(text, 'a', 'A');
}

std::optional<int> ParseInt(std::string_view text) {
  return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
  return ParseNumber<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
  return ParseNumber<double>(text);
}

// The offset must be below the text's size on entry.
char32_t NextCharacter(std::string_view text, std::size_t& offset) {
  constexpr char32_t Malformed = 0xFFFD;
  const auto lead = static_cast<unsigned char>(text[offset++]);
  // The leading one bits give the length in bytes: none for ASCII, two to four for a longer
  // character. A single one marks a continuation byte, which cannot start a character.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return Malformed;

  // For E2 82 AC the mask is 0x0F and leaves 2; the next two bytes add six bits each, giving 0x82
  // and then 0x20AC.
  char32_t character = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that breaks the sequence is not consumed, so the next call reads it as a start.
    if (offset == text.size() || (text[offset] & 0xC0) != 0x80) return Malformed;
    character = character << 6 | (text[offset++] & 0x3F);
  }
  return character <= 0x10FFFF ? character : Malformed;
}

void AppendCharacter(std::string& text, char32_t character) {
  if (character < 0x80) return text.push_back(static_cast<char>(character));
  const int following = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
  // The cast keeps the low byte: with two bytes following, 0xFF80 >> 2 is 0x3FE0, which leaves the
  // lead 0xE0.
  text.push_back(static_cast<char>(0xFF80 >> following | character >> (6 * following)));
  for (int i = following - 1; i >= 0; --i) text.push_back(static_cast<char>(0x80 | (character >> (6 * i) & 0x3F)));
}

int CharacterCount(std::string_view text) {
  int count = 0;
  for (std::size_t offset = 0; offset < text.size(); ++count) NextCharacter(text, offset);
  return count;
}

std::string_view FirstCharacters(std::string_view text, int count) {
  std::size_t offset = 0;
  for (; count > 0 && offset < text.size(); --count) NextCharacter(text, offset);
  return text.substr(0, offset);
}

}  // namespace lw
