#pragma once

#include "engine/core/callback.h"
#include "engine/json/mapping.h"

namespace lw {

// Parses a content file, named as in content_files.h, and hands it to `read`. A missing file, bad JSON and any
// JsonError that `read` throws all become a ContentError with the file's name and the line.
void ReadJsonContent(std::string_view name, const Callback<void(const Json&)>& read);

// A content file as a record, or as any other type that mapping.h knows.
template <class T>
T LoadJsonContent(std::string_view name) {
  T value{};
  ReadJsonContent(name, [&value](const Json& json) { ReadJson(json, value); });
  return value;
}

// The configuration asset content/config/<name>.json.
template <class T>
T LoadConfig(std::string_view name) {
  return LoadJsonContent<T>("config/" + std::string(name) + ".json");
}

}  // namespace lw
