/*
 * Appends JSON text to one string, with a remembered place deciding what goes before each piece.
 * Keys, values and opening brackets pass through Separate, which adds the comma and line break
 * that are due, and each call then sets the place for the next. Value walks a Json tree with the
 * same calls that a caller would use. Text between quotes goes in plain ASCII runs; what stops a
 * run is escaped, copied as a UTF-8 character or replaced.
 */
#include "engine/json/json_writer.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/json/json.h"

namespace lw {
namespace {

// The length of the well-formed multi-byte UTF-8 character that starts `text`, or 0.
size_t WellFormedSequenceLength(std::string_view text) {
  const auto byte = [text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  // Bytes 0x80 to 0xC1 cannot start a character: they are continuation bytes or would lead an
  // overlong form. 0xE2, for example, gives 3.
  const size_t length = lead < 0xC2 || lead > 0xF4 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 0 || length > text.size()) return 0;
  // The second byte's range rules out overlong forms, surrogates and whatever lies beyond U+10FFFF.
  const unsigned lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  const unsigned highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (byte(1) < lowest || byte(1) > highest) return 0;
  for (size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// What stands for itself between the quotes.
bool IsPlainAscii(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= ' ' && code < 0x80 && c != '"' && c != '\\';
}

// How many characters at the front of the text stand for themselves. Most text does, so eight are tested at a time.
size_t PlainRunLength(std::string_view text) {
  constexpr std::uint64_t Ones = 0x0101010101010101;
  constexpr std::uint64_t HighBits = 0x8080808080808080;
  // Whether a byte of the word is below `bound`, which is at most 0x80.
  const auto hasByteBelow = [](std::uint64_t word, std::uint8_t bound) {
    // A byte below the bound borrows and sets its high bit: 0x0A - 0x20 leaves 0xEA. The borrow
    // may also flag the byte above it, but only where a lower one matched, so zero or nonzero
    // still answers correctly.
    return (word - Ones * bound) & ~word & HighBits;
  };
  const auto hasByte = [&](std::uint64_t word, char wanted) {
    return hasByteBelow(word ^ (Ones * static_cast<std::uint8_t>(wanted)), 1);
  };
  size_t length = 0;
  // Goes on only while a whole word fits, so nothing past the end is read; of 11 plain characters,
  // the last three are tested singly below.
  for (std::uint64_t word = 0; length + sizeof word <= text.size(); length += sizeof word) {
    std::memcpy(&word, text.data() + length, sizeof word);
    if ((word & HighBits) || hasByteBelow(word, ' ') || hasByte(word, '"') || hasByte(word, '\\')) break;
  }
  while (length < text.size() && IsPlainAscii(text[length])) ++length;
  return length;
}

void AppendEscapedAscii(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      if (c < ' ') {
        out += fmt::format("\\u{:04x}", static_cast<int>(c));
      } else {
        out += c;
      }
  }
}

}  // namespace

void JsonWriter::Key(std::string_view key) {
  String(key);
  EndKey();
}

void JsonWriter::PlainKey(std::string_view key) {
  Separate();
  text_ += '"';
  text_ += key;
  text_ += '"';
  EndKey();
}

void JsonWriter::Integer(int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters.
  char digits[24];
  Token({digits, std::to_chars(digits, std::end(digits), value).ptr});
}

void JsonWriter::Double(double value) {
  constexpr double Largest = std::numeric_limits<double>::max();
  char buffer[32];
  // JSON has no NaN or infinity. NaN is picked out first because clamp would let it through.
  const double finite = std::isnan(value) ? 0 : std::clamp(value, -Largest, Largest);
  const std::string_view digits(buffer, std::to_chars(buffer, std::end(buffer), finite).ptr);
  Token(digits);
  // A whole number gets a fraction, 3 becoming 3.0, so that the text still shows a double.
  if (std::ranges::none_of(digits, [](char c) { return c == '.' || c == 'e'; })) text_ += ".0";
}

void JsonWriter::String(std::string_view text) {
  // Only the opening quote goes through Token, which settles the comma and the place; later pieces
  // are appended directly, or commas would land inside the text.
  Token("\"");
  while (!text.empty()) {
    // Most text needs no escaping: it goes in runs rather than a character at a time.
    const size_t plain = PlainRunLength(text);
    text_.append(text.substr(0, plain));
    text.remove_prefix(plain);
    if (text.empty()) break;
    const size_t length = static_cast<unsigned char>(text[0]) < 0x80 ? 1 : WellFormedSequenceLength(text);
    if (length == 1) {
      AppendEscapedAscii(text_, text[0]);
    } else {
      text_ += length > 0 ? text.substr(0, length) : "\uFFFD";
    }
    // A malformed byte has length 0 but must still be consumed, or the loop would never end.
    text.remove_prefix(std::max<size_t>(length, 1));
  }
  text_ += '"';
}

void JsonWriter::Value(const Json& value) {
  switch (value.GetType()) {
    case Json::Type::Null: return Null();
    case Json::Type::Bool: return Bool(value.AsBool());
    case Json::Type::Integer: return Integer(value.AsInt64());
    case Json::Type::Double: return Double(value.AsDouble());
    case Json::Type::String: return String(value.AsString());
    case Json::Type::Array:
      BeginArray();
      for (const Json& element : value.Elements()) Value(element);
      return EndArray();
    case Json::Type::Object:
      BeginObject();
      for (const auto& [key, member] : value.Members()) {
        Key(key);
        Value(member);
      }
      return EndObject();
  }
}

void JsonWriter::Open(char bracket) {
  Separate();
  text_ += bracket;
  ++depth_;
  place_ = Place::ContainerStart;
}

void JsonWriter::Close(char bracket) {
  // Lowered before the break, so that the bracket lines up with the line that opened it. An empty
  // container is still at ContainerStart and stays closed up, as [].
  --depth_;
  if (indented_ && place_ == Place::AfterValue) BreakLine();
  text_ += bracket;
  place_ = Place::AfterValue;
}

void JsonWriter::Token(std::string_view token) {
  Separate();
  text_ += token;
  place_ = Place::AfterValue;
}

// ValueDue, after a key or before the very first value, holds back both comma and break;
// ContainerStart holds back only the comma.
void JsonWriter::Separate() {
  if (place_ == Place::AfterValue) text_ += ',';
  if (indented_ && place_ != Place::ValueDue) BreakLine();
}

void JsonWriter::BreakLine() {
  text_ += '\n';
  text_.append(2 * depth_, ' ');
}

void JsonWriter::EndKey() {
  text_ += ':';
  if (indented_) text_ += ' ';
  place_ = Place::ValueDue;
}

}  // namespace lw
