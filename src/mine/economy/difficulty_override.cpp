#include "mine/economy/difficulty_override.h"

#include "engine/json/mapping.h"
#include "utility/logging/logger.h"

namespace lw {

void MineDifficultyOverride::ActivateFeature(const std::string& payload) {
  difficultyOverrides_.clear();
  try {
    const Json json = Json::Parse(payload);
    if (!json.IsNull()) difficultyOverrides_ = FromJson<std::map<ContinentType, double>>(json);
  } catch (const JsonError& error) {
    logger_.Critical(error, "Continent difficulty overrides could not be parsed : {0}", payload);
  }
}

std::optional<double> MineDifficultyOverride::GetDifficultyOverride(ContinentType continent) const {
  const auto found = difficultyOverrides_.find(continent);
  return found == difficultyOverrides_.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace lw
