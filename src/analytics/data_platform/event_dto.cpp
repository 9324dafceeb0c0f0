#include "analytics/data_platform/event_dto.h"

#include <cstdint>
#include <optional>
#include <random>

#include "engine/json/json_apart.h"
#include "engine/json/json_shape.h"
#include "engine/json/mapping.h"
#include "engine/json/read_apart_text.h"

namespace lw {

void WriteJson(JsonWriter& writer, IsoTime value) {
  writer.String(value.Time == DateTime{} ? "0001-01-01T00:00:00" : value.Time.ToIso(7));
}

void ReadJson(const Json& json, IsoTime& value) {
  const std::optional<DateTime> time = DateTime::ParseIso(json.AsString());
  if (!time) json.ThrowExpected("a date and time");
  value.Time = *time;
}

std::string EventDto::Serialize() const {
  constexpr size_t UsualSize = 2048;
  JsonWriter writer;
  writer.Reserve(UsualSize);
  WriteJson(writer, *this);
  return writer.TakeText();
}

// Read straight from the text, and whole: an event with a member that does not read, or cut short, is not the event
// that was cached, so the first fault costs it all.
EventDto EventDto::Parse(std::string_view text) {
  EventDto event;
  std::optional<std::string> fault;
  const JsonApart read = ReadApartText(text, ShapeOf<EventDto>(), event, {.MaxEntries = SIZE_MAX},
                                       [&fault](const std::string& path, const std::string& reason) {
                                         if (!fault) fault = path.empty() ? reason : path + ": " + reason;
                                       });
  if (fault) throw JsonError(*fault, 0);
  // Damage within a member kept raw, as the payload, reads as a mark in it, and no miss says so.
  if (read.Damaged > 0) throw JsonError("The event is damaged: " + read.DamageByKind.front().first, 0);
  if (!read.Whole) throw JsonError("The event is cut short", 0);
  if (event.EventId.empty()) throw JsonError("The event has no id", 0);
  return event;
}

// A random version 4 id, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y one of 8, 9, a and b. Every event takes one,
// so the digits are put in place rather than formatted.
std::string NewEventId() {
  constexpr std::string_view HexDigits = "0123456789abcdef";
  static std::random_device entropy;
  std::string id = "00000000-0000-4000-8000-000000000000";
  const auto put = [&id, HexDigits](std::size_t end, int digits, std::uint32_t bits) {
    for (std::size_t place = end; digits-- > 0; bits >>= 4) id[--place] = HexDigits[bits & 0xF];
  };
  const std::uint32_t first = entropy(), second = entropy(), third = entropy(), fourth = entropy();
  put(8, 8, first);
  put(13, 4, second >> 16);
  put(18, 3, second);
  put(23, 4, 0x8000 | (third >> 18));
  put(28, 4, third);
  put(36, 8, fourth);
  return id;
}

}  // namespace lw
