#include "analytics/data_platform/event_dto.h"

#include <random>

#include "engine/json/mapping.h"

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

EventDto EventDto::Parse(std::string_view text) {
  auto event = FromJson<EventDto>(Json::Parse(text));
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
