#pragma once

#include "engine/reactive/property.h"

// What the island's tutorial tells the map.

namespace lw {

// The island's purchase: active while its price can be paid and it is not bought yet. The map then opens on the
// island.
class IImpossibleIslandTutorialModel {
 public:
  virtual ~IImpossibleIslandTutorialModel() = default;
  virtual ReadOnlyProperty<bool> ImpossibleIslandUnlockTutorialActive() const = 0;
  bool IsImpossibleIslandTutorialActive() const { return ImpossibleIslandUnlockTutorialActive().Value(); }
};

}  // namespace lw
