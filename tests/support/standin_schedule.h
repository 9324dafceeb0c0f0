#pragma once

#include <optional>
#include <string>

#include "engine/files/files.h"
#include "engine/json/json.h"
#include "support/test_support.h"

namespace lw {

// From the next start on, the stand-in server in `dataFolder` opens its first lucky wheel and draw for that many days
// from a player's first login, or none at 0. Whatever else its file stages stays.
inline void StageLuckyGames(const TemporaryFolder& dataFolder, int days) {
  const std::string path = dataFolder.File("standin_backend.json");
  Json file = Json::Object();
  if (const std::optional<std::string> staged = files::ReadIfExists(path)) file = Json::Parse(*staged);
  Json schedule = file.Has("Schedule") ? file.At("Schedule") : Json::Object();
  schedule.Set("LuckyGames", Json::Object({{"FirstWindowDays", days}}));
  file.Set("Schedule", std::move(schedule));
  files::Replace(path, file.ToString());
}

// For a test about something else, which the games' daily popups would cover.
inline void WithoutLuckyGames(const TemporaryFolder& dataFolder) {
  StageLuckyGames(dataFolder, 0);
}

}  // namespace lw
