#include "engine/json/unreadable_values.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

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

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

bool IsSeparator(char c) {
  return c == ',' || c == '}' || c == ']';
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

bool StartsValue(char c) {
  return c == '"' || c == '{' || c == '[' || c == '-' || IsDigit(c);
}

// One pass over the text, copying it as JSON's grammar has it and putting a mark where a value does not read. The
// copy parses wherever the text did not end, so that a reader stops only at a cut.
class ValueMender {
 public:
  explicit ValueMender(std::string_view text) : text_(text) { mended_.reserve(text.size()); }

  std::string Run() {
    while (!done_) {
      SkipSpace();
      if (at_ >= text_.size()) break;
      Step();
    }
    return std::move(mended_);
  }

 private:
  // What the grammar lets come next.
  enum class Due { Value, Key, Colon, Separator };

  struct Container {
    bool IsObject = false;
    std::size_t Items = 0;
  };

  void Step() {
    switch (due_) {
      case Due::Value: return Value();
      case Due::Key: return Key();
      case Due::Colon: return Colon();
      case Due::Separator: return Separator();
    }
  }

  // Whitespace is kept, so that the lines stay where they were; comments go.
  void SkipSpace() {
    while (at_ < text_.size()) {
      if (IsSpace(text_[at_])) {
        mended_ += text_[at_++];
      } else if (text_.substr(at_, 2) == "//") {
        SkipComment("\n", 0);
      } else if (text_.substr(at_, 2) == "/*") {
        SkipComment("*/", 2);
      } else {
        return;
      }
    }
  }

  void SkipComment(std::string_view end, std::size_t endKept) {
    const std::size_t found = text_.find(end, at_ + 2);
    const std::size_t stop = found == std::string_view::npos ? text_.size() : found + endKept;
    mended_.append(std::count(text_.begin() + at_, text_.begin() + stop, '\n'), '\n');
    at_ = stop;
  }

  void Value() {
    const char c = text_[at_];
    if (open_.empty() && !StartsValue(c) && c != 't' && c != 'f' && c != 'n') {
      ++at_;  // a stray byte before the document
      return;
    }
    if (c == '}' || c == ']') {
      // An array may end where an element could begin, after its bracket or a comma too many; a member may not.
      if (InObject()) MarkMissing("a member without a value");
      return Close();
    }
    if (c == ',') return MarkMissing("no value");
    BeginValue();
    if (c == '"') return Text();
    if (c == '{' || c == '[') return Open();
    if (c == '-' || IsDigit(c)) return Number();
    if (IsWordCharacter(c)) return Word();
    SkipToSeparator();
    if (at_ >= text_.size()) return Cut();
    MarkPlain("no JSON value: " + Quote(valueFrom_));
  }

  void Key() {
    const char c = text_[at_];
    if (c == '}' || c == ']') return Close();
    if (c == ',') {
      ++at_;  // a comma too many
      return;
    }
    if (open_.back().Items++ > 0) mended_ += ',';
    due_ = Due::Colon;
    if (c == '"') {
      const std::size_t end = TextEnd();
      if (end >= text_.size()) return Cut(true);
      const std::size_t after = end + 1;
      if (IsWellFormedText(text_.substr(at_ + 1, end - at_ - 1))) return Copy(after - at_);
      at_ = after;
      mended_ += UnreadableKey;
      return;
    }
    // A key without its quotes, or in single ones: the member stays, under a key that no record has.
    mended_ += UnreadableKey;
    while (at_ < text_.size() && text_[at_] != ':' && !IsSeparator(text_[at_])) ++at_;
  }

  void Colon() {
    mended_ += ':';
    due_ = Due::Value;
    if (text_[at_] == ':') ++at_;
  }

  void Separator() {
    const char c = text_[at_];
    const Due next = InObject() ? Due::Key : Due::Value;
    if (c == ',') {
      ++at_;
      due_ = next;
      return;
    }
    if (c == '}' || c == ']') return Close();
    // A comma that went missing: what follows is the next member or element.
    if (InObject() ? c == '"' : StartsValue(c)) {
      due_ = next;
      return;
    }
    // Anything else after a plain value may have taken one of its characters, so the value goes as a whole.
    const std::size_t from = isPlain_ ? valueFrom_ : at_;
    SkipToSeparator();
    if (!isPlain_) return;
    mended_.resize(valueStart_);
    if (at_ >= text_.size()) return Cut();
    MarkPlain("no JSON value: " + Quote(from));
  }

  void Text() {
    const std::size_t end = TextEnd();
    if (end >= text_.size()) return Cut(true);
    const std::size_t after = end + 1;
    if (IsWellFormedText(text_.substr(at_ + 1, end - at_ - 1))) {
      Copy(after - at_);
      isPlain_ = true;
      due_ = Due::Separator;
      return;
    }
    at_ = after;
    MarkPlain("a text that is no UTF-8, or has a control character or a broken escape");
  }

  // The closing quote of the text that starts at `at_`, or the text's end.
  std::size_t TextEnd() const {
    std::size_t end = at_ + 1;
    while (end < text_.size() && text_[end] != '"') end += text_[end] == '\\' ? 2 : 1;
    return end;
  }

  void Number() {
    if (text_.substr(at_).starts_with("-Infinity")) {
      at_ += 9;
      return MarkPlain("no number but -Infinity");
    }
    std::size_t end = at_ + 1;
    while (end < text_.size() && IsNumberCharacter(text_[end])) ++end;
    if (end == text_.size()) return Cut();
    const std::string token(text_.substr(at_, end - at_));
    at_ = end;
    const std::string quoted = token.substr(0, LongestQuote);
    if (!HasTheFormOfANumber(token)) return MarkPlain(fmt::format("no number: {}", quoted));
    if (std::isinf(std::strtod(token.c_str(), nullptr))) return MarkPlain(fmt::format("beyond any number: {}", quoted));
    mended_ += token;
    isPlain_ = true;
    due_ = Due::Separator;
  }

  void Word() {
    std::size_t end = at_;
    while (end < text_.size() && IsWordCharacter(text_[end])) ++end;
    if (end == text_.size()) return Cut();
    const std::string_view word = text_.substr(at_, end - at_);
    at_ = end;
    if (word == "true" || word == "false" || word == "null") {
      mended_ += word;
      isPlain_ = true;
      due_ = Due::Separator;
    } else if (word == "NaN" || word == "Infinity") {
      MarkPlain(fmt::format("no number but {}", word));
    } else {
      MarkPlain(fmt::format("no JSON value: {}", word.substr(0, LongestQuote)));
    }
  }

  // A list or object that would stand deeper than a document may nest is a value that does not parse, as a whole.
  void Open() {
    if (open_.size() + 1 < Json::MaxDepth) {
      const bool isObject = text_[at_] == '{';
      open_.push_back({isObject});
      due_ = isObject ? Due::Key : Due::Value;
      return Copy(1);
    }
    SkipToSeparator();
    if (at_ >= text_.size()) return Cut();  // cut short inside: nothing of it is kept
    MarkPlain(fmt::format("nested deeper than {}", Json::MaxDepth));
  }

  void Close() {
    ++at_;
    mended_ += open_.back().IsObject ? '}' : ']';
    open_.pop_back();
    isPlain_ = false;
    due_ = Due::Separator;
    done_ = open_.empty();  // what follows the document is no part of it
  }

  // Skips what stands where a value or separator belongs, up to the next separator outside the lists and objects that
  // it opens (a byte lost before a record skips the record).
  void SkipToSeparator() {
    int depth = 0;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (depth == 0 && IsSeparator(c)) return;
      if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        --depth;
      } else if (c == '"' && depth > 0) {
        at_ = TextEnd();
        if (at_ >= text_.size()) return;
      }
    }
  }

  void BeginValue() {
    if (!open_.empty() && !open_.back().IsObject && open_.back().Items++ > 0) mended_ += ',';
    valueStart_ = mended_.size();
    valueFrom_ = at_;
  }

  void MarkMissing(std::string_view reason) {
    BeginValue();
    MarkPlain(reason);
  }

  void MarkPlain(std::string_view reason) {
    mended_ += fmt::format("{{\"{}\":{}}}", MarkKeyEscaped, Json(reason).ToString());
    isPlain_ = true;
    due_ = Due::Separator;
  }

  // The text ends here, perhaps within a value. A text or key that it cuts stays, so that the reader stops there;
  // anything else that it cuts goes, since it may have lost its last characters.
  void Cut(bool keepTheRest = false) {
    if (keepTheRest) mended_.append(text_.substr(at_));
    at_ = text_.size();
    done_ = true;
  }

  std::string Quote(std::size_t from) const {
    return std::string(text_.substr(from, std::min(at_ - from, LongestQuote)));
  }

  bool InObject() const { return !open_.empty() && open_.back().IsObject; }

  void Copy(std::size_t length) {
    mended_.append(text_.substr(at_, length));
    at_ += length;
  }

  std::string_view text_;
  std::string mended_;
  std::size_t at_ = 0;
  std::vector<Container> open_;
  Due due_ = Due::Value;
  bool done_ = false;
  // Where the latest value begins in the copy and in the text, and whether it is plain (no list or object).
  std::size_t valueStart_ = 0;
  std::size_t valueFrom_ = 0;
  bool isPlain_ = false;
};

}  // namespace

std::string MarkUnreadableValues(std::string_view text) {
  return ValueMender(text).Run();
}

JsonPrefix ParseApart(std::string_view text) {
  return Json::ParsePrefix(MarkUnreadableValues(text));
}

const std::string* UnreadableReason(const Json& value) {
  if (!value.IsObject() || value.Size() != 1) return nullptr;
  const Json* reason = value.Find(MarkKey);
  return reason && reason->IsString() ? &reason->AsString() : nullptr;
}

}  // namespace lw
