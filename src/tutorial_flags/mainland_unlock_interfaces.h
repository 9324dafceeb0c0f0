#pragma once

#include "engine/reactive/property.h"

// What the mainland's tutorials tell the map and the super managers' views.

namespace lw {

// The flags of the mainland that the map and the super managers' views read.
class IMainlandUnlockTutorial {
 public:
  virtual ~IMainlandUnlockTutorial() = default;

  virtual ReadOnlyProperty<bool> IsMainlandUnlocked() const = 0;
  // The arrow on the super managers' hire entry: the hiring tutorial's flag.
  virtual ReadOnlyProperty<bool> ShouldDisplaySuperManagerArrow() const = 0;
  // The same flag as it is now; while it holds, the map opens on the whole map.
  virtual bool CanUnlockMainland() const = 0;
};

}  // namespace lw
