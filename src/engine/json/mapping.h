#pragma once

#include <optional>

#include "engine/clock/date_time.h"
#include "engine/core/enum.h"
#include "engine/json/fields.h"
#include "engine/json/json.h"
#include "engine/json/json_apart.h"
#include "engine/json/json_writer.h"

// Turns values into JSON and back. Include it in sources; a header that declares a record needs only fields.h.
//
// It knows bool, numbers, texts, enumerations (written as numbers, read from numbers or names), DateTime (written as
// ticks, read from ticks or ISO 8601), Json, records with LW_FIELDS, and optionals, shared pointers, vectors and maps
// of these. Any other type joins by overloading WriteJson and ReadJson in its own namespace.
//
// Reading is lenient about shape and strict about type: a missing or null member keeps its default, unknown members are
// ignored and null records are dropped from lists, but a value of the wrong type throws a JsonError that names its
// path.
namespace lw {

// Plain values.
void ReadJson(const Json& json, Json& value);
void ReadJson(const Json& json, bool& value);
void ReadJson(const Json& json, std::string& value);
void ReadJson(const Json& json, DateTime& value);
inline void WriteJson(JsonWriter& writer, const std::string& value) {
  writer.String(value);
}
inline void WriteJson(JsonWriter& writer, DateTime value) {
  writer.Integer(value.Ticks);
}
void WriteJson(JsonWriter& writer, const std::same_as<Json> auto& value) {
  writer.Value(value);
}
void WriteJson(JsonWriter& writer, std::same_as<bool> auto value) {
  writer.Bool(value);
}

namespace detail {

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;
template <class T>
concept JsonEnum = std::is_enum_v<T>;
template <class T>
concept JsonRecord = requires {
  T::FieldList;
};
template <class T>
concept JsonMap = requires {
  typename T::mapped_type;
};

using FieldReader = void (*)(const Json& json, void* field);

// The keys that the text of a field list stands for.
std::vector<std::string_view> SplitFieldList(std::string_view list);

// Both add their step to the path of an error that passes through.
void ReadField(const Json& object, std::string_view key, void* field, FieldReader read);
void ReadChild(const Json& child, std::string_view key, size_t index, void* field, FieldReader read);

float ReadFloat(const Json& json);
Json ParseMapKey(const std::string& key);

template <class T>
void ReadErased(const Json& json, void* field) {
  ReadJson(json, *static_cast<T*>(field));
}

template <JsonRecord T>
const std::string_view* KeysOf() {
  static const std::vector<std::string_view> keys = SplitFieldList(T::FieldList);
  return keys.data();
}

}  // namespace detail

template <detail::JsonInteger T>
void ReadJson(const Json& json, T& value) {
  if (!std::in_range<T>(json.AsInt64())) json.ThrowExpected("a smaller integer");
  value = static_cast<T>(json.AsInt64());
}

template <std::floating_point T>
void ReadJson(const Json& json, T& value) {
  value = std::same_as<T, float> ? detail::ReadFloat(json) : static_cast<T>(json.AsDouble());
}

template <detail::JsonEnum E>
void ReadJson(const Json& json, E& value) {
  if constexpr (NamedEnum<E>) {
    if (json.IsString()) {
      const std::optional<E> named = ParseEnum<E>(json.AsString());
      if (!named) json.ThrowExpected("a known name");
      value = *named;
      return;
    }
  }
  value = static_cast<E>(json.AsInt());
}

void WriteJson(JsonWriter& writer, detail::JsonInteger auto value) {
  writer.Integer(static_cast<int64_t>(value));
}
void WriteJson(JsonWriter& writer, std::floating_point auto value) {
  writer.Double(value);
}
void WriteJson(JsonWriter& writer, detail::JsonEnum auto value) {
  writer.Integer(static_cast<int64_t>(value));
}

// Values that may be absent.
template <class T>
void ReadJson(const Json& json, std::optional<T>& value) {
  if (json.IsNull()) return;
  if (!value) value.emplace();
  ReadJson(json, *value);
}

template <class T>
void ReadJson(const Json& json, std::shared_ptr<T>& value) {
  if (json.IsNull()) return;
  if (!value) value = std::make_shared<T>();
  ReadJson(json, *value);
}

template <class T>
void WriteJson(JsonWriter& writer, const std::optional<T>& value) {
  value ? WriteJson(writer, *value) : writer.Null();
}

template <class T>
void WriteJson(JsonWriter& writer, const std::shared_ptr<T>& value) {
  value ? WriteJson(writer, *value) : writer.Null();
}

// Lists.
template <class T>
void ReadJson(const Json& json, std::vector<T>& list) {
  constexpr bool HoldsRecords = detail::JsonRecord<T> || requires {
    typename T::element_type;
  };
  list.clear();
  for (size_t index = 0; const Json& element : json.Elements()) {
    if (!HoldsRecords || !element.IsNull()) {
      T value{};
      detail::ReadChild(element, {}, index, &value, detail::ReadErased<T>);
      list.push_back(std::move(value));
    }
    ++index;
  }
}

template <class T>
void WriteJson(JsonWriter& writer, const std::vector<T>& list) {
  writer.BeginArray();
  for (const T& element : list) WriteJson(writer, element);
  writer.EndArray();
}

namespace detail {

// A record or map reads from an object; a damaged one's mark is an object too, but what it held is lost, and reading
// it as empty would hide that.
inline void ExpectObject(const Json& json) {
  if (!json.IsObject() || UnreadableReason(json)) json.ThrowExpected("an object");
}

}  // namespace detail

// Maps, keyed by texts, integers or enumerations.
template <detail::JsonMap Map>
void ReadJson(const Json& json, Map& map) {
  detail::ExpectObject(json);
  map = Map();
  for (const auto& [name, member] : json.Members()) {
    typename Map::key_type key{};
    const Json keyValue = std::same_as<decltype(key), std::string> ? Json(name) : detail::ParseMapKey(name);
    detail::ReadChild(keyValue, name, 0, &key, detail::ReadErased<decltype(key)>);
    detail::ReadChild(member, name, 0, &map[key], detail::ReadErased<typename Map::mapped_type>);
  }
}

template <detail::JsonMap Map>
void WriteJson(JsonWriter& writer, const Map& map) {
  writer.BeginObject();
  for (const auto& [key, value] : map) {
    const Json name(key);
    writer.Key(name.IsString() ? name.AsString() : name.ToString());
    WriteJson(writer, value);
  }
  writer.EndObject();
}

// Records.
template <detail::JsonRecord T>
void ReadJson(const Json& json, T& record) {
  detail::ExpectObject(json);
  record.VisitFields([&json, key = detail::KeysOf<T>()]<class... Field>(Field&... fields) mutable {
    (detail::ReadField(json, *key++, &fields, detail::ReadErased<Field>), ...);
  });
}

template <detail::JsonRecord T>
void WriteJson(JsonWriter& writer, const T& record) {
  writer.BeginObject();
  record.VisitFields([&writer, key = detail::KeysOf<T>()](const auto&... fields) mutable {
    ((writer.PlainKey(*key++), WriteJson(writer, fields)), ...);
  });
  writer.EndObject();
}

// The ways in and out.
template <class T>
T FromJson(const Json& json) {
  T value{};
  ReadJson(json, value);
  return value;
}

template <class T>
std::string ToJsonText(const T& value) {
  JsonWriter writer;
  WriteJson(writer, value);
  return writer.TakeText();
}

template <class T>
Json ToJson(const T& value) {
  return Json::Parse(ToJsonText(value));
}

}  // namespace lw
