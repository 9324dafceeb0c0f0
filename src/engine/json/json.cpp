/*
 * Implements the tree of JSON values: building, copying, typed reading, lookup, changing and
 * comparing. A node is a tagged union, so the constructors and `TakePayloadOf` bring to life the
 * payload that the type names, and `DestroyPayload` ends it. Typed reads check the type before
 * they touch the union and fail through `ThrowExpected` with the node's line. Arrays and objects
 * share one form of child list, in which an array's elements have empty keys.
 */
#include "engine/json/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "engine/json/json_apart.h"
#include "engine/json/json_writer.h"

namespace lw {
namespace {

std::string DescribeForError(const Json& value) {
  if (const std::string* reason = UnreadableReason(value)) return "a value that does not read (" + *reason + ")";
  if (value.IsArray()) return "an array";
  if (value.IsObject()) return "an object";
  constexpr size_t LongestQuoted = 60;
  // A text of up to 60 bytes is quoted in the message; a longer one would swamp it.
  return value.IsString() && value.AsString().size() > LongestQuoted ? "a text" : value.ToString();
}

std::string UnescapePointerToken(std::string_view token) {
  std::string key;
  for (size_t i = 0; i < token.size(); ++i) {
    const bool escaped = token[i] == '~' && i + 1 < token.size();
    // "~1" stands for a slash and "~0" for a tilde. Decoding in a single pass matters: "~01"
    // becomes "~1", where replacing in two rounds could turn it into a slash.
    key += !escaped ? token[i] : token[++i] == '1' ? '/' : '~';
  }
  return key;
}

const Json* FindPointerToken(const Json& parent, std::string_view token) {
  if (!parent.IsArray()) return parent.Find(UnescapePointerToken(token));
  size_t index = 0;
  const auto [end, error] = std::from_chars(token.begin(), token.end(), index);
  // The whole token has to be a number within the array: "12x" stops early, while "-1", an empty
  // token and an overflowing one fail to convert, and all of them find nothing.
  return error == std::errc() && end == token.end() && index < parent.Size() ? &parent.At(index) : nullptr;
}

std::string JsonText(const Json& value, JsonWriter::Style style) {
  JsonWriter writer(style);
  writer.Value(value);
  return writer.TakeText();
}

}  // namespace

Json::Json() : integer_(0) {}
Json::Json(std::nullptr_t) : integer_(0) {}
Json::Json(double value) : type_(Type::Double), double_(value) {}
Json::Json(const char* text) : Json(std::string(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(std::string text) : type_(Type::String), string_(std::move(text)) {}
// For an array or object, the empty child list takes the place of `integer_` in the union, and the
// number passed in is lost.
Json::Json(Type type, int64_t integer) : type_(type), integer_(integer) {
  if (HoldsChildren()) std::construct_at(&children_);
}

// Starting with `integer_` alive leaves nothing to destroy, which `TakePayloadOf` relies on: it
// constructs over the old payload without ending it.
Json::Json(Json&& other) noexcept : integer_(0) {
  TakePayloadOf(std::move(other));
}

Json::~Json() {
  DestroyPayload();
}

// The line is copied as well, so an error about the copy still points into the parsed text.
Json::Json(const Json& other) : type_(other.type_), line_(other.line_) {
  if (type_ == Type::Double) {
    double_ = other.double_;
  } else if (type_ == Type::String) {
    std::construct_at(&string_, other.string_);
  } else if (HoldsChildren()) {
    std::construct_at(&children_);
    children_.reserve(other.Size());
    for (const auto& child : other.children_) children_.push_back(std::make_unique<JsonMember>(*child));
  } else {
    integer_ = other.integer_;
  }
}

// Taking `other` by value makes it safe to assign a value's own child to it.
Json& Json::operator=(Json other) noexcept {
  DestroyPayload();
  TakePayloadOf(std::move(other));
  return *this;
}

// Leaves `other` of its type, with an empty text or no children, as a moved-from value was before.
void Json::TakePayloadOf(Json&& other) noexcept {
  type_ = other.type_;
  line_ = other.line_;
  if (type_ == Type::String) {
    std::construct_at(&string_, std::move(other.string_));
  } else if (HoldsChildren()) {
    std::construct_at(&children_, std::move(other.children_));
  } else if (type_ == Type::Double) {
    double_ = other.double_;
  } else {
    integer_ = other.integer_;
  }
}

// Ends as Null, which owns nothing, so the node can be destroyed again or given a new payload.
void Json::DestroyPayload() noexcept {
  if (type_ == Type::String) {
    std::destroy_at(&string_);
  } else if (HoldsChildren()) {
    std::destroy_at(&children_);
  }
  type_ = Type::Null;
  integer_ = 0;
}

Json Json::Object(std::initializer_list<JsonMember> members) {
  Json object(Type::Object, 0);
  // Going through `Set` settles repeated keys: a=1, b=2, a=3 gives a=3, b=2, with the first place
  // and the last value.
  for (const auto& [key, value] : members) object.Set(key, value);
  return object;
}

Json Json::Array(std::initializer_list<Json> elements) {
  Json array(Type::Array, 0);
  for (const Json& element : elements) array.Append(element);
  return array;
}

std::string Json::ToString() const {
  return JsonText(*this, JsonWriter::Style::Compact);
}
std::string Json::ToIndentedString() const {
  return JsonText(*this, JsonWriter::Style::Indented);
}

void Json::ThrowExpected(std::string_view expected) const {
  throw JsonError(fmt::format("expected {} but found {}", expected, DescribeForError(*this)), line_);
}

bool Json::AsBool() const {
  if (!IsBool()) ThrowExpected("true or false");
  return integer_ != 0;
}

int Json::AsInt() const {
  const int64_t value = AsInt64();
  if (!std::in_range<int>(value)) ThrowExpected("a 32-bit integer");
  return static_cast<int>(value);
}

int64_t Json::AsInt64() const {
  if (type_ == Type::Integer) return integer_;
  // The lower bound is included and the upper is not, because 2^63 is one more than an int64_t
  // holds and casting it would be undefined. NaN and the infinities fail these comparisons too.
  const bool whole = type_ == Type::Double && std::trunc(double_) == double_ && double_ >= -0x1p63 && double_ < 0x1p63;
  if (!whole) ThrowExpected("an integer");
  return static_cast<int64_t>(double_);
}

double Json::AsDouble() const {
  if (!IsNumber()) ThrowExpected("a number");
  return type_ == Type::Double ? double_ : static_cast<double>(integer_);
}

const std::string& Json::AsString() const {
  if (!IsString()) ThrowExpected("a text");
  return string_;
}

// The gate to the child list. Several callers use it only for its throw and then work on
// `children_` directly, which is not alive in a plain value.
const Json::Children& Json::ChildrenOf(Type type) const {
  if (type_ != type) ThrowExpected(type == Type::Array ? "an array" : "an object");
  return children_;
}

const Json* Json::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  // A linear search, so looking up every member of a large object costs the square of its size.
  for (const auto& member : children_) {
    if (member->Key == key) return &member->Value;
  }
  return nullptr;
}

const Json& Json::At(std::string_view key) const {
  // Without this check, a value that is no object would be reported as lacking the member, since
  // `Find` answers null for it.
  ChildrenOf(Type::Object);
  if (const Json* value = Find(key)) return *value;
  throw JsonError(fmt::format("the member \"{}\" is missing", key), line_);
}

Json& Json::Set(std::string_view key, Json value) {
  ChildrenOf(Type::Object);
  // An existing member keeps its place, and references to it stay valid and see the new value;
  // references to the old value's children do not.
  if (Json* existing = Find(key)) return *existing = std::move(value);
  return children_.emplace_back(std::make_unique<JsonMember>(std::string(key), std::move(value)))->Value;
}

bool Json::Remove(std::string_view key) {
  ChildrenOf(Type::Object);
  const auto found = std::ranges::find_if(children_, [key](const auto& member) { return member->Key == key; });
  if (found == children_.end()) return false;
  children_.erase(found);
  return true;
}

const Json& Json::At(size_t index) const {
  // The type is checked before the index, so a plain value fails as "expected an array". In an
  // array of 3, index 3 is already refused.
  if (index >= ChildrenOf(Type::Array).size()) {
    throw JsonError(fmt::format("there is no element {} in an array of {}", index, Size()), line_);
  }
  return children_[index]->Value;
}

Json& Json::Append(Json value) {
  ChildrenOf(Type::Array);
  // Growth moves only the pointers, not the members they own, so references to earlier elements
  // survive it.
  return children_.emplace_back(std::make_unique<JsonMember>(std::string(), std::move(value)))->Value;
}

void Json::RemoveAt(size_t index) {
  // Called only for its throws: erasing beyond the end would be undefined.
  At(index);
  children_.erase(children_.begin() + static_cast<ptrdiff_t>(index));
}

const Json* Json::FindPointer(std::string_view pointer) const {
  const Json* value = this;
  while (value && pointer.starts_with('/')) {
    // For "/Data/Mines" the next slash is at 5, so the token is the 4 characters "Data". At the
    // last token `find` gives npos, and the huge length is clipped to the rest.
    const std::string_view token = pointer.substr(1, pointer.find('/', 1) - 1);
    value = FindPointerToken(*value, token);
    pointer.remove_prefix(1 + token.size());
  }
  // An empty pointer names this value itself, while text without a leading slash, such as "Data",
  // finds nothing.
  return pointer.empty() ? value : nullptr;
}

// The non-const lookups reuse the const ones; the cast takes away only the const that `as_const`
// added.
Json* Json::Find(std::string_view key) {
  return const_cast<Json*>(std::as_const(*this).Find(key));
}
Json& Json::At(std::string_view key) {
  return const_cast<Json&>(std::as_const(*this).At(key));
}
Json& Json::At(size_t index) {
  return const_cast<Json&>(std::as_const(*this).At(index));
}
Json* Json::FindPointer(std::string_view pointer) {
  return const_cast<Json*>(std::as_const(*this).FindPointer(pointer));
}

// The range refers to the child list and walks it by raw pointers, so adding or removing children
// during a loop breaks it.
Json::Range<const JsonMember> Json::Members() const {
  return Range<const JsonMember>(ChildrenOf(Type::Object));
}
Json::Range<JsonMember> Json::Members() {
  return Range<JsonMember>(ChildrenOf(Type::Object));
}
Json::Range<const Json> Json::Elements() const {
  return Range<const Json>(ChildrenOf(Type::Array));
}
Json::Range<Json> Json::Elements() {
  return Range<Json>(ChildrenOf(Type::Array));
}

bool Json::operator==(const Json& other) const {
  // Integer 3 equals double 3.0; any other pair of different types is unequal.
  if (type_ != other.type_) return IsNumber() && other.IsNumber() && AsDouble() == other.AsDouble();
  if (Size() != other.Size()) return false;
  for (size_t i = 0; i < Size(); ++i) {
    // With equal sizes and the unique keys that `Set` keeps, finding each of this object's keys in
    // the other is enough. Plain values have size 0 and skip the loop, so `children_` is not
    // touched for them.
    const Json* counterpart = IsArray() ? &other.At(i) : other.Find(children_[i]->Key);
    if (!counterpart || children_[i]->Value != *counterpart) return false;
  }
  switch (type_) {
    case Type::Null:
    case Type::Array:
    // The loop above has already compared the children.
    case Type::Object: return true;
    case Type::Bool:
    case Type::Integer: return integer_ == other.integer_;
    case Type::Double: return double_ == other.double_;
    case Type::String: return string_ == other.string_;
  }
  return false;
}

}  // namespace lw
