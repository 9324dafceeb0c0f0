#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace lw {

class Json;

// Writes JSON text piece by piece, without building a document. It places the commas; the caller balances the brackets.
class JsonWriter {
 public:
  enum class Style { Compact, Indented };

  explicit JsonWriter(Style style = Style::Compact) : indented_(style == Style::Indented) {}
  // Writes in the memory of a text taken back before, so that a large text written again and again is not made in
  // fresh memory each time.
  JsonWriter(Style style, std::string room) : text_(std::move(room)), indented_(style == Style::Indented) {
    text_.clear();
  }

  // Room for a text of about this size, so that it is not copied as it grows.
  void Reserve(size_t bytes) { text_.reserve(bytes); }

  // Containers. Every value in an object follows its key; `PlainKey` is the quick form for one that needs no escaping.
  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  void Key(std::string_view key);
  void PlainKey(std::string_view key);

  // Values. A double is written in the shortest form that reads back exactly.
  void Null() { Token("null"); }
  void Bool(bool value) { Token(value ? "true" : "false"); }
  void Integer(int64_t value);
  void Double(double value);
  void String(std::string_view text);
  void Value(const Json& value);

  std::string TakeText() { return std::move(text_); }

 private:
  enum class Place { ValueDue, ContainerStart, AfterValue };

  void Open(char bracket);
  void Close(char bracket);
  void Token(std::string_view token);
  void Separate();
  void BreakLine();
  void EndKey();

  std::string text_;
  Place place_ = Place::ValueDue;
  size_t depth_ = 0;
  bool indented_;
};

}  // namespace lw
