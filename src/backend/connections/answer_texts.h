#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/mapping.h"
#include "engine/json/read_apart.h"

// Every text that a server hands over is held to what the game can use of it, so that no answer makes a record, a
// savegame or a log line grow without end. The bound goes by the text's field, within records and within raw JSON
// alike (a raw member counts by its key):
//
//   a field whose name ends in "Url" or "URL"      2048 bytes, an address; also "SessionTicket"
//   "FeaturePayload", "AdditionalData"             4096 bytes, what a player test hands its feature
//   "Savegame"                                     no bound of its own: the whole answer's bound holds it
//   any other                                      256 bytes: an id, a name, a key or a hash
//
// A text past its bound counts as a value that does not read. In an answer read apart it costs the smallest part that
// holds it: a list's entry, or a record or raw JSON that may be absent, is left out whole, and a plain field of the
// answer keeps its default, each with a miss. Any other answer is refused whole.
namespace lw {

struct AnswerTexts {
  static constexpr std::size_t Plain = 256;
  static constexpr std::size_t Address = 2048;
  static constexpr std::size_t Payload = 4096;
  // For a text that only the answer's size bounds.
  static constexpr std::size_t Unbounded = static_cast<std::size_t>(-1);

  // The bound of a text in the field or member of that name.
  static constexpr std::size_t BoundOf(std::string_view field) {
    if (field == "Savegame") return Unbounded;
    if (field == "FeaturePayload" || field == "AdditionalData") return Payload;
    if (field.ends_with("Url") || field.ends_with("URL") || field == "SessionTicket") return Address;
    return Plain;
  }
};

namespace detail {

// The first text past its bound within a value.
struct LongText {
  std::string Path;
  std::size_t Bytes = 0;
  std::size_t Bound = 0;

  // Where within the part at `within`, unless it is that part itself.
  std::string Reason(std::string_view within) const {
    const std::string at = Path.size() > within.size() ? " at " + Path.substr(within.size()) : "";
    return "a text of " + std::to_string(Bytes) + " bytes" + at + ", past its bound of " + std::to_string(Bound);
  }
};

inline std::optional<LongText> LongTextInJson(const Json& json, const std::string& path, std::size_t bound) {
  if (json.IsString()) {
    if (json.AsString().size() <= bound) return std::nullopt;
    return LongText{path, json.AsString().size(), bound};
  }
  if (json.IsArray()) {
    for (std::size_t index = 0; const Json& element : json.Elements())
      if (auto found = LongTextInJson(element, path + "/" + std::to_string(index++), bound)) return found;
  } else if (json.IsObject()) {
    for (const JsonMember& member : json.Members()) {
      const std::string at = path + "/" + member.Key;
      if (member.Key.size() > AnswerTexts::Plain) return LongText{at, member.Key.size(), AnswerTexts::Plain};
      if (auto found = LongTextInJson(member.Value, at, AnswerTexts::BoundOf(member.Key))) return found;
    }
  }
  return std::nullopt;
}

template <class T>
std::optional<LongText> LongTextIn(const T& value, const std::string& path, std::size_t bound) {
  if constexpr (std::same_as<T, std::string>) {
    if (value.size() <= bound) return std::nullopt;
    return LongText{path, value.size(), bound};
  } else if constexpr (std::same_as<T, Json>) {
    return LongTextInJson(value, path, bound);
  } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
    return value ? LongTextIn(*value, path, bound) : std::nullopt;
  } else if constexpr (IsVector<T>::value) {
    for (std::size_t index = 0; index < value.size(); ++index)
      if (auto found = LongTextIn(value[index], path + "/" + std::to_string(index), bound)) return found;
    return std::nullopt;
  } else if constexpr (JsonRecord<T>) {
    std::optional<LongText> found;
    value.VisitFields([&, key = KeysOf<T>()]<class... Field>(const Field&... fields) mutable {
      [[maybe_unused]] const auto look = [&](std::string_view name, const auto& field) {
        if (!found) found = LongTextIn(field, path + "/" + std::string(name), AnswerTexts::BoundOf(name));
      };
      (look(*key++, fields), ...);
    });
    return found;
  } else {
    return std::nullopt;
  }
}

// The texts of a record's own fields past their bounds, not those of its lists or of the records within it.
template <class T>
std::optional<LongText> LongTextOfItsOwn(const T& record, const std::string& path) {
  std::optional<LongText> found;
  record.VisitFields([&, key = KeysOf<T>()]<class... Field>(const Field&... fields) mutable {
    [[maybe_unused]] const auto look = [&]<class F>(std::string_view name, const F& field) {
      constexpr bool isText = std::same_as<F, std::string> || std::same_as<F, Json> ||
                              std::same_as<F, std::optional<std::string>> || std::same_as<F, std::optional<Json>>;
      if constexpr (isText) {
        if (!found) found = LongTextIn(field, path + "/" + std::string(name), AnswerTexts::BoundOf(name));
      }
    };
    (look(*key++, fields), ...);
  });
  return found;
}

template <class T, class Miss>
void HoldTextsAt(T& value, const std::string& path, std::size_t bound, Miss& miss) {
  const auto refuse = [&](const LongText& found) {
    miss(path, found.Reason(path));
    value = T{};
  };
  if constexpr (std::same_as<T, std::string> || std::same_as<T, Json>) {
    if (const std::optional<LongText> found = LongTextIn(value, path, bound)) refuse(*found);
  } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
    using Held = std::remove_cvref_t<decltype(*value)>;
    if (!value) return;
    if constexpr (JsonRecord<Held>) {
      if (const std::optional<LongText> found = LongTextOfItsOwn(*value, path)) return refuse(*found);
      HoldTextsAt(*value, path, bound, miss);
    } else if constexpr (IsVector<Held>::value) {
      HoldTextsAt(*value, path, bound, miss);
    } else if (const std::optional<LongText> found = LongTextIn(*value, path, bound)) {
      refuse(*found);
    }
  } else if constexpr (IsVector<T>::value) {
    std::size_t index = 0;
    std::erase_if(value, [&](const auto& entry) {
      const std::string at = path + "/" + std::to_string(index++);
      const std::optional<LongText> found = LongTextIn(entry, at, bound);
      if (found) miss(at, found->Reason(at));
      return found.has_value();
    });
  } else if constexpr (JsonRecord<T>) {
    value.VisitFields([&, key = KeysOf<T>()]<class... Field>(Field&... fields) mutable {
      [[maybe_unused]] const auto hold = [&](std::string_view name, auto& field) {
        HoldTextsAt(field, path + "/" + std::string(name), AnswerTexts::BoundOf(name), miss);
      };
      (hold(*key++, fields), ...);
    });
  }
}

}  // namespace detail

// Holds the texts of an answer read apart to their bounds, with a miss for each part refused.
template <class T, class Miss>
void HoldTextsToBounds(T& answer, Miss&& miss) {
  detail::HoldTextsAt(answer, std::string(), AnswerTexts::Plain, miss);
}

// The first text of an answer past its bound, for an answer that is refused whole for it. An answer that is itself a
// text takes the bound of an address.
template <class T>
std::optional<detail::LongText> LongTextOf(const T& answer) {
  const bool isText = std::same_as<T, std::string> || std::same_as<T, Json>;
  return detail::LongTextIn(answer, std::string(), isText ? AnswerTexts::Address : AnswerTexts::Plain);
}

}  // namespace lw
