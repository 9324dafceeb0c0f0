/*
 * Turns a feature test's JSON payload into factors by continent and answers lookups in them, with
 * an empty optional for a continent that the payload did not name.
 */
#include "mine/economy/difficulty_override.h"

#include <map>
#include <optional>

#include "engine/core/strings.h"
#include "engine/json/mapping.h"
#include "engine/json/read_text.h"
#include "utility/logging/logger.h"

namespace lw {

namespace {

// One number for each continent, far below the bound.
constexpr std::size_t MostPayloadBytes = 64 << 10;

}  // namespace

void MineDifficultyOverride::ActivateFeature(const std::string& payload) {
  // Cleared before the read, so that a payload that fails to parse leaves no factors of an earlier
  // activation behind.
  difficultyOverrides_.clear();
  try {
    using Overrides = std::map<ContinentType, double>;
    const std::optional<Overrides> read = ReadWholeText<std::optional<Overrides>>(payload, MostPayloadBytes);
    // A read that yields no value keeps the map as cleared.
    if (read) difficultyOverrides_ = *read;
  } catch (const JsonError& error) {
    constexpr int QuotedCharacters = 200;
    logger_.Critical(error, "Continent difficulty overrides could not be parsed : {0}",
                     FirstCharacters(payload, QuotedCharacters));
  }
}

std::optional<double> MineDifficultyOverride::GetDifficultyOverride(ContinentType continent) const {
  const auto found = difficultyOverrides_.find(continent);
  return found == difficultyOverrides_.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace lw
