#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_shape.h"
#include "engine/json/json_stream.h"
#include "engine/json/mapping.h"

// Reading a short text whole, straight into the value it holds: a note that the game keeps in its savegame, an id, a
// small answer or request. What it reads, and the JsonError it throws, is what `FromJson<T>(Json::Parse(text))` reads
// and throws, every list whole, but no document is built first, and a text longer than it may be is refused unread:
//
//   const EndpointModel endpoint = ReadWholeText<EndpointModel>(response.Body, MostAnswerBytes);
//   if (const std::optional<CollectNote> note = ReadNote<CollectNote>(text)) ...
namespace lw {

// More than any note or small answer ever holds, and little enough to read at once.
inline constexpr std::size_t MostWholeTextBytes = std::size_t{1} << 20;

// Every list read whole, as FromJson reads it.
struct UnboundLists {
  template <class Record>
  static constexpr std::size_t Of(std::string_view, std::size_t otherwise) {
    return otherwise;
  }
  template <class Record>
  static constexpr bool KeepsLast(std::string_view) {
    return false;
  }
};

namespace detail {
[[noreturn]] void ThrowTooLong(std::size_t size, std::size_t mostBytes);
}  // namespace detail

template <class T>
T ReadWholeText(std::string_view text, std::size_t mostBytes = MostWholeTextBytes) {
  if (text.size() > mostBytes) detail::ThrowTooLong(text.size(), mostBytes);
  T value{};
  try {
    const Json::CutList none = [](const std::string&, const std::string&) {};
    if (std::optional<JsonError> wrong = ReadJsonText(text, value, ShapeOf<T, SIZE_MAX, UnboundLists>(), none))
      throw *wrong;
  } catch (const JsonStreamGivesUp&) {
    // A record that reads only as a whole: the text is short, so its document costs little.
    return FromJson<T>(Json::Parse(text));
  }
  return value;
}

// A note of the game's own, as read from its savegame: what it holds, or nothing where it does not read, which costs
// that note alone.
template <class T>
std::optional<T> ReadNote(std::string_view text) {
  try {
    return ReadWholeText<T>(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

// What makes the text no JSON, found without building anything of it; nothing where it is JSON.
std::optional<JsonError> JsonFault(std::string_view text, std::size_t mostBytes = MostWholeTextBytes);

}  // namespace lw
