#pragma once

#include <optional>

#include "engine/assets/sprite.h"

// What the settings' panels ask of the features whose state they summarise.

namespace lw {

// The season pass's picture on a savegame's summary: the current season's own, where a season's look is known.
class ISeasonPassPicture {
 public:
  virtual ~ISeasonPassPicture() = default;
  virtual std::optional<Sprite> SeasonPassPicture() const = 0;
};

}  // namespace lw
