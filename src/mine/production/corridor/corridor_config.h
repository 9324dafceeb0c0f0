#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/json/fields.h"

namespace lw {

// content/config/corridor.json.
struct CorridorConfig {
  // The left end of a shaft's floor line, built or not. The mine goes down, so the offset is negative.
  Vec2 GetCorridorPosition(int tier) const {
    return {0, FirstCorridorY + CorridorOffsetY * static_cast<float>(tier - 1)};
  }

  std::string CorridorPrefab;
  float FirstCorridorY = 0;
  float CorridorOffsetY = 0;
  LW_FIELDS(CorridorPrefab, FirstCorridorY, CorridorOffsetY)
};

}  // namespace lw
