#include "analytics/data_platform/event_dto.h"

#include <fmt/core.h>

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
  return ToJsonText(*this);
}

EventDto EventDto::Parse(std::string_view text) {
  auto event = FromJson<EventDto>(Json::Parse(text));
  if (event.EventId.empty()) throw JsonError("The event has no id", 0);
  return event;
}

std::string NewEventId() {
  std::random_device entropy;
  const auto bits = [&entropy](int count) { return entropy() >> (32 - count); };
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", bits(32), bits(16), bits(12), 0x8000 | bits(14),
                     bits(16), bits(32));
}

}  // namespace lw
