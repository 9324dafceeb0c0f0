#include "savegame/storage/unreadable_values.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/json/json.h"

namespace lw {
namespace {

// The one member of a mark. No record has a key that starts with a NUL.
constexpr std::string_view MarkKey{"\0unreadable", 11};
constexpr std::string_view MarkKeyEscaped = "\\u0000unreadable";
// What a key that does not parse becomes: one that no record has, and no mark either.
constexpr std::string_view UnreadableKey = "\"\\u0000unreadable key\"";
constexpr std::size_t LongestQuote = 40;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsNumberCharacter(char c) {
  return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool HasTheFormOfANumber(std::string_view token) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t first = at;
    while (at < token.size() && IsDigit(token[at])) ++at;
    return at > first;
  };
  if (at < token.size() && token[at] == '-') ++at;
  if (at < token.size() && token[at] == '0') {
    ++at;
  } else if (!digits()) {
    return false;
  }
  if (at < token.size() && token[at] == '.' && (++at, !digits())) return false;
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    if (!digits()) return false;
  }
  return at == token.size();
}

std::optional<unsigned> FourHexDigits(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char c = text[i];
    const int digit = IsDigit(c)               ? c - '0'
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                               : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value;
}

bool IsSurrogate(unsigned code, unsigned first) {
  return code >= first && code <= first + 0x3FF;
}

// The length of the escape at `at` (just after the backslash), or 0 when it is none.
std::size_t EscapeLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (std::string_view("\"\\/bfnrt").find(text[at]) != std::string_view::npos) return 1;
  if (text[at] != 'u') return 0;
  const std::optional<unsigned> code = FourHexDigits(text, at + 1);
  if (!code || IsSurrogate(*code, 0xDC00)) return 0;
  if (!IsSurrogate(*code, 0xD800)) return 5;
  // A high surrogate stands only before a low one.
  if (text.substr(at + 5, 2) != "\\u") return 0;
  const std::optional<unsigned> low = FourHexDigits(text, at + 7);
  return low && IsSurrogate(*low, 0xDC00) ? 11 : 0;
}

// The length of the UTF-8 character at `at`, or 0 when the bytes there are none.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  const std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  constexpr std::array<unsigned, 5> Lowest = {0, 0, 0x80, 0x800, 0x10000};
  unsigned code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  const bool wellFormed =
      code >= Lowest[length] && code <= 0x10FFFF && !IsSurrogate(code, 0xD800) && !IsSurrogate(code, 0xDC00);
  return wellFormed ? length : 0;
}

// The inside of a quoted text, as JSON has it: UTF-8, no control character, escapes that are escapes.
bool IsWellFormedText(std::string_view inside) {
  for (std::size_t at = 0; at < inside.size();) {
    const auto c = static_cast<unsigned char>(inside[at]);
    std::size_t length = 0;
    if (c == '\\') {
      const std::size_t escape = EscapeLength(inside, at + 1);
      length = escape == 0 ? 0 : escape + 1;
    } else if (c >= 0x20) {
      length = CharacterLength(inside, at);
    }
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// One pass over the text, copying it and putting a mark where a value does not parse.
class ValueMarker {
 public:
  explicit ValueMarker(std::string_view text) : text_(text) { marked_.reserve(text.size()); }

  std::string Run() {
    while (at_ < text_.size()) Step();
    return std::move(marked_);
  }

 private:
  void Step() {
    const char c = text_[at_];
    if (c == '"') return Text();
    if (c == '[' || c == '{') return Open();
    if (c == ']' || c == '}') {
      if (depth_ > 0) --depth_;
      return Copy(1);
    }
    for (const std::string_view word : {"-Infinity", "Infinity", "NaN"}) {
      if (text_.substr(at_).starts_with(word)) {
        at_ += word.size();
        return Mark(fmt::format("no number but {}", word));
      }
    }
    if (c == '-' || IsDigit(c)) return Number();
    Copy(1);
  }

  void Text() {
    std::size_t end = at_ + 1;
    while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
    if (end >= text_.size()) return Copy(text_.size() - at_);  // cut short: the reader stops there
    const std::string_view inside = text_.substr(at_ + 1, end - at_ - 1);
    const std::size_t after = end + 1;
    if (IsWellFormedText(inside)) return Copy(after - at_);
    at_ = after;
    if (IsKey()) {
      marked_ += UnreadableKey;
    } else {
      Mark("a text that is no UTF-8, or has a control character or a broken escape");
    }
  }

  bool IsKey() const {
    std::size_t next = at_;
    while (next < text_.size() && IsSpace(text_[next])) ++next;
    return next < text_.size() && text_[next] == ':';
  }

  void Number() {
    std::size_t end = at_ + 1;
    while (end < text_.size() && IsNumberCharacter(text_[end])) ++end;
    if (end == text_.size()) {
      at_ = end;  // the text ends in it, so the cut may have taken some of its digits
      return;
    }
    const std::string token(text_.substr(at_, end - at_));
    at_ = end;
    const std::string quoted = token.substr(0, LongestQuote);
    if (!HasTheFormOfANumber(token)) return Mark(fmt::format("no number: {}", quoted));
    if (std::isinf(std::strtod(token.c_str(), nullptr))) return Mark(fmt::format("beyond any number: {}", quoted));
    marked_ += token;
  }

  // A list or object that would stand deeper than a document may nest is a value that does not parse, as a whole.
  void Open() {
    if (depth_ + 1 < Json::MaxDepth) {
      ++depth_;
      return Copy(1);
    }
    int open = 0;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '"') {
        for (++at_; at_ < text_.size() && text_[at_] != '"';) at_ += text_[at_] == '\\' ? 2 : 1;
      } else if (c == '[' || c == '{') {
        ++open;
      } else if ((c == ']' || c == '}') && --open == 0) {
        ++at_;
        return Mark(fmt::format("nested deeper than {}", Json::MaxDepth));
      }
    }
    // Cut short inside: nothing of it is kept, and the reader stops there.
  }

  void Mark(const std::string& reason) { marked_ += fmt::format("{{\"{}\":\"{}\"}}", MarkKeyEscaped, reason); }

  void Copy(std::size_t length) {
    marked_.append(text_.substr(at_, length));
    at_ += length;
  }

  std::string_view text_;
  std::string marked_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace

std::string MarkUnreadableValues(std::string_view text) {
  return ValueMarker(text).Run();
}

const std::string* UnreadableReason(const Json& value) {
  if (!value.IsObject() || value.Size() != 1) return nullptr;
  const Json* reason = value.Find(MarkKey);
  return reason && reason->IsString() ? &reason->AsString() : nullptr;
}

}  // namespace lw
