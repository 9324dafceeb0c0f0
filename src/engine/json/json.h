#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

namespace lw {

// A text that is not JSON, or a value that is not what its reader asked for.
class JsonError : public Error {
 public:
  JsonError(const std::string& message, int line) : Error(message), line_(line) {}

  // The line of the parsed text that is at fault, or 0 when the value was not parsed from a text.
  int Line() const { return line_; }

 private:
  int line_;
};

struct JsonMember;
struct JsonPrefix;
class JsonShape;

// A JSON value. Copies are deep, objects keep their members in insertion order, integers are exact to 64 bits, and a
// reference to a child stays valid until that child is removed. Whatever meets the wrong type throws JsonError.
//
//   Json order = Json::Object({{"Id", 7}, {"Tags", Json::Array({"a", "b"})}});
//   for (const Json& tag : order.At("Tags").Elements()) ...
//   for (const auto& [key, value] : order.Members()) ...
class Json {
  using Children = std::vector<std::unique_ptr<JsonMember>>;
  template <class Item>
  class Range;

 public:
  enum class Type : uint8_t { Null, Bool, Integer, Double, String, Array, Object };

  // Texts nested deeper than this are refused, so nothing that walks a parsed document can overflow the stack.
  static constexpr int MaxDepth = 100;

  // Plain values convert implicitly; an enumeration becomes its number.
  Json();
  Json(std::nullptr_t);
  Json(double value);
  Json(const char* text);
  Json(std::string_view text);
  Json(std::string text);
  template <class T>
  requires std::integral<T> || std::is_enum_v<T> Json(T value)
      : Json(std::same_as<T, bool> ? Type::Bool : Type::Integer, static_cast<int64_t>(value)) {}

  static Json Object(std::initializer_list<JsonMember> members = {});
  static Json Array(std::initializer_list<Json> elements = {});

  Json(const Json& other);
  Json(Json&& other) noexcept;
  Json& operator=(Json other) noexcept;
  ~Json();

  // To and from text. The text written always parses: bytes that are not UTF-8 become U+FFFD, an infinity the largest
  // double and NaN zero. Of two parsed members with one key, the later value holds.
  static Json Parse(std::string_view text);
  // Builds only what a reader of that shape looks at (see json_shape.h). Each list cut at its bound is handed to
  // `cut(path, reason)`, as ReadApart hands a miss; a text that does not parse throws as above.
  using CutList = std::function<void(const std::string& path, const std::string& reason)>;
  static Json Parse(std::string_view text, const JsonShape& shape, const CutList& cut);
  // Builds everything, as a document that is changed as a whole before its records read it, but each list of the shape
  // only within its bound; of what the shape does not name, what `unshaped` builds (JsonShape::Whole(), or only the
  // members of some names: JsonShape::WholeOfMembers, of which each other member keeps its place as ReadJsonApart
  // keeps it).
  static Json ParseWithinBounds(std::string_view text, const JsonShape& shape, const CutList& cut,
                                const JsonShape& unshaped);
  // Whether the text parses, found without building the document, which takes ten times the text's memory.
  static bool IsWellFormed(std::string_view text);
  // What a text holds up to its first fault, as a file cut short does: the values before the fault, in the containers
  // that were open there (see JsonPrefix).
  static JsonPrefix ParsePrefix(std::string_view text);
  std::string ToString() const;
  std::string ToIndentedString() const;

  // What this is, and on which line it was parsed (0 when it was built).
  Type GetType() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsNumber() const { return type_ == Type::Integer || type_ == Type::Double; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }
  int Line() const { return line_; }

  // Plain values. An integer may be written 3.0, but not 3.5, and must fit the type asked for.
  bool AsBool() const;
  int AsInt() const;
  int64_t AsInt64() const;
  double AsDouble() const;
  const std::string& AsString() const;

  // The number of elements or members; 0 for a plain value.
  size_t Size() const { return HoldsChildren() ? children_.size() : 0; }

  // Objects. `Find` and `Has` answer "no" for anything that is not an object; `At` insists on the member.
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  const Json& At(std::string_view key) const;
  Json& At(std::string_view key);
  Json& Set(std::string_view key, Json value);
  bool Remove(std::string_view key);
  Range<const JsonMember> Members() const;
  Range<JsonMember> Members();

  // Arrays.
  const Json& At(size_t index) const;
  Json& At(size_t index);
  Json& Append(Json value);
  void RemoveAt(size_t index);
  Range<const Json> Elements() const;
  Range<Json> Elements();

  // Removes the elements or members whose value passes the test, asking about each once, in order.
  template <class Predicate>
  void RemoveIf(Predicate shouldRemove);

  // The value at a JSON pointer such as "/Data/Mines/0", or null when there is none.
  const Json* FindPointer(std::string_view pointer) const;
  Json* FindPointer(std::string_view pointer);

  // Numbers compare by value and objects regardless of the order of their members.
  bool operator==(const Json& other) const;

  // Throws the JsonError for finding this value where `expected` ("an array") belongs.
  [[noreturn]] void ThrowExpected(std::string_view expected) const;

 private:
  friend class JsonBuilder;
  friend class JsonApartReader;
  friend class JsonApartTree;
  friend class JsonStreamEvents;
  friend class JsonTreeFiller;

  Json(Type type, int64_t integer);
  const Children& ChildrenOf(Type type) const;
  bool HoldsChildren() const { return type_ == Type::Array || type_ == Type::Object; }
  // The payload that the type names is the one alive; the others are not constructed.
  void TakePayloadOf(Json&& other) noexcept;
  void DestroyPayload() noexcept;

  // A document holds a node for each value it has, so a node is as small as its largest payload: one text of a
  // document costs its node, and nothing that its kind does not use.
  Type type_ = Type::Null;
  int line_ = 0;
  union {
    int64_t integer_;
    double double_;
    std::string string_;
    Children children_;
  };
};

struct JsonMember {
  std::string Key;
  Json Value;
};

struct JsonPrefix {
  Json Value;
  // Whether the text parsed to its end.
  bool Whole = true;
  // Where it did not: the keys, and indexes as numbers, that lead from the root to the innermost container left open.
  // The containers on the way lack what came after the fault; empty when only the root was open, or none.
  std::vector<std::string> OpenPath;
};

template <class Predicate>
void Json::RemoveIf(Predicate shouldRemove) {
  if (!HoldsChildren()) return;
  // Nothing moves before every answer is in, so a test that throws leaves the value whole.
  std::vector<std::unique_ptr<JsonMember>*> unwanted;
  for (auto& child : children_) {
    if (shouldRemove(child->Value)) unwanted.push_back(&child);
  }
  for (auto* child : unwanted) child->reset();
  std::erase(children_, nullptr);
}

template <class Item>
class Json::Range {
 public:
  struct Iterator {
    Item& operator*() const {
      if constexpr (std::same_as<const Item, const Json>) {
        return (*Position)->Value;
      } else {
        return **Position;
      }
    }
    void operator++() { ++Position; }
    bool operator==(const Iterator&) const = default;

    const std::unique_ptr<JsonMember>* Position;
  };

  explicit Range(const Children& children) : children_(children) {}
  Iterator begin() const { return {children_.data()}; }
  Iterator end() const { return {children_.data() + children_.size()}; }

 private:
  const Children& children_;
};

}  // namespace lw
