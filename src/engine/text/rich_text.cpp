/*
 * Reads tagged text into a flat list of characters, each with a full copy of the format that holds
 * at its place. The parser walks the text once: a bracketed piece goes to ReadTag, which either
 * changes the stacks of open tags, adds a character of its own, or refuses. What is refused is
 * read again as ordinary text, one character at a time. One parser serves one text, as Parse moves
 * its result out.
 */
#include "engine/text/rich_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/strings.h"

namespace lw {
namespace {

constexpr char32_t FirstSpriteCharacter = 0xF0000;

// Expects lower case, as the names are compared exactly; ReadTag lowers the value first.
std::optional<Color> ReadTagColor(std::string_view value) {
  if (value.starts_with('#')) return Color::Parse(value);
  constexpr std::pair<std::string_view, std::string_view> Names[] = {
      {"black", "000000"},  {"blue", "3d9bff"}, {"green", "5fd843"}, {"grey", "808080"},  {"orange", "ff9a1f"},
      {"purple", "b45cf0"}, {"red", "ff4d45"},  {"white", "ffffff"}, {"yellow", "ffe14a"}};
  for (const auto& [name, hex] : Names) {
    if (name == value) return Color::Parse(hex);
  }
  return std::nullopt;
}

// `em` is the length of 1em and `whole` that of 100%, so "80%" of 24 gives 80 * 0.24 = 19.2. A
// number without a suffix is in pixels, and a decimal comma is accepted. The limit applies to the
// number before its unit, and its negated form refuses NaN as well.
std::optional<float> ReadTagLength(std::string_view value, float em, float whole) {
  float unit = 1;
  for (const auto& [suffix, length] : {std::pair<std::string_view, float>{"em", em}, {"%", whole / 100}, {"px", 1}}) {
    if (!value.ends_with(suffix)) continue;
    value.remove_suffix(suffix.size());
    unit = length;
  }
  if (value.starts_with('+')) value.remove_prefix(1);
  const auto number = ParseDouble(ReplaceAll(value, ",", "."));
  if (!number || !(std::abs(*number) < 1e4)) return std::nullopt;
  return static_cast<float>(*number) * unit;
}

// The values of the open tags of one kind.
template <class T>
class OpenTags {
 public:
  std::optional<T> Innermost() const { return values_.empty() ? std::nullopt : std::optional<T>(values_.back()); }

  // Opens a tag with the value, or closes the innermost one. False for an opening tag without a usable value.
  bool Apply(bool closing, std::optional<T> value) {
    // Closing a tag that was never opened does nothing, yet it counts as read, so a surplus
    // closing tag does not show up in the text.
    if (closing && !values_.empty()) values_.pop_back();
    if (!closing && value) values_.push_back(*value);
    return closing || value;
  }

 private:
  std::vector<T> values_;
};

class RichTextParser {
 public:
  explicit RichTextParser(float size) : baseSize_(size) {}

  std::vector<RichCharacter> Parse(std::string_view text, bool readTags) && {
    // A character or a tag takes at least one byte and adds at most one entry, so the list never
    // has to grow.
    characters_.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
      // Searching for either bracket makes a '<' that meets another '<' first plain text: in "1 <
      // 2 <b>" only the last piece is tried as a tag.
      const std::size_t end = readTags && text[offset] == '<' ? text.find_first_of("<>", offset + 1) : text.npos;
      if (end != text.npos && text[end] == '>' && ReadTag(text.substr(offset + 1, end - offset - 1))) {
        offset = end + 1;
      } else if (const char32_t code = NextCharacter(text, offset); readTags && code >= FirstSpriteCharacter) {
        Add(RichCharacter::InlineSprite).SpriteKey = fmt::format("U+{:X}", static_cast<unsigned>(code));
      } else if (code != '\r') {
        Add(code == '\t' ? U' ' : code);
      }
    }
    return std::move(characters_);
  }

 private:
  float Size() const { return sizes_.Innermost().value_or(baseSize_); }

  // Copies the innermost values now, so tags that open or close later leave this character as it
  // is.
  RichCharacter& Add(char32_t code) {
    return characters_.emplace_back(RichCharacter{
        code,
        {Size(), tints_.Innermost(), rises_.Innermost().value_or(0), lineHeights_.Innermost(),
         bold_.Innermost().has_value(), underline_.Innermost().has_value(), groups_.Innermost().value_or(0)}});
  }

  // A sign makes the length relative to the label's size, not to an enclosing size tag: at 20,
  // "+10" gives 30, "-4" gives 16 and "80%" gives 16. The result is at least 1.
  std::optional<float> ReadSize(std::string_view value) const {
    const auto length = ReadTagLength(value, baseSize_, baseSize_);
    if (!length) return std::nullopt;
    return std::max(*length + (value.starts_with('+') || value.starts_with('-') ? baseSize_ : 0), 1.f);
  }

  // False means that the piece is no known tag or has no usable value, and Parse then shows it as
  // text. For a closing tag the value is ignored.
  bool ReadTag(std::string_view tag) {
    const bool closing = tag.starts_with('/');
    if (closing) tag.remove_prefix(1);
    const std::size_t equals = tag.find('=');
    const std::string name = ToLower(tag.substr(0, equals));
    const std::string value = equals == tag.npos ? "" : ReplaceAll(Trim(tag.substr(equals + 1)), "\"", "");

    if (name == "color") return tints_.Apply(closing, ReadTagColor(ToLower(value)));
    if (name == "size") return sizes_.Apply(closing, ReadSize(value));
    if (name == "voffset") return rises_.Apply(closing, ReadTagLength(value, Size(), Size()));
    if (name == "line-height")
      return lineHeights_.Apply(closing, ReadTagLength(value, Size(), Size() * LineHeightPerSize));
    if (name == "b") return bold_.Apply(closing, true);
    if (name == "u") return underline_.Apply(closing, true);
    // A nested nobr keeps the outer group, so the whole stretch stays together. Separate ones get
    // different numbers, so a line may still end between them. Numbers may be skipped, as the
    // counter also moves when its value is not used.
    if (name == "nobr") return groups_.Apply(closing, groups_.Innermost().value_or(++lastGroup_));
    return !closing && ReadInsertion(name, value);
  }

  bool ReadInsertion(std::string_view name, const std::string& value) {
    const auto width = ReadTagLength(value, Size(), Size());
    if (name == "br") {
      Add('\n');
    } else if (name == "space" && width) {
      Add(RichCharacter::Gap).GapWidth = *width;
    } else if ((name == "sprite" || name == "sprite name") && !value.empty()) {
      // The key ends at the first space: "39 tint=1" gives the key "39" and the tint.
      const std::size_t space = value.find(' ');
      RichCharacter& sprite = Add(RichCharacter::InlineSprite);
      sprite.SpriteKey = value.substr(0, space);
      sprite.TintedSprite = space != value.npos && Trim(value.substr(space + 1)) == "tint=1";
    } else {
      return false;
    }
    return true;
  }

  float baseSize_;
  OpenTags<Color> tints_;
  OpenTags<float> sizes_, rises_, lineHeights_;
  OpenTags<bool> bold_, underline_;
  OpenTags<int> groups_;
  int lastGroup_ = 0;
  std::vector<RichCharacter> characters_;
};

}  // namespace

std::vector<RichCharacter> ParseRichText(std::string_view text, float size, bool readTags) {
  return RichTextParser(size).Parse(text, readTags);
}

}  // namespace lw
