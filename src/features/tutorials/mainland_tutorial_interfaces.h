#pragma once

#include "domain/manager_types.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "tutorial_flags/mainland_unlock_interfaces.h"

// What the mainland's lock and the first super manager's hire tell the rest of the game.

namespace lw {

// Points the player at hiring a first super manager with gems.
class ISuperManagerTutorialModel {
 public:
  virtual ~ISuperManagerTutorialModel() = default;

  // While the regular gems cover the next hire and none has been bought with gems yet.
  virtual ReadOnlyProperty<bool> SuperManagerHiringTutorialActive() const = 0;
};

// Once a first super manager is owned, points at the manager places of the areas that it can take, until a super
// manager has been assigned once.
class ISuperManagerTutorial {
 public:
  virtual ~ISuperManagerTutorial() = default;

  // A super manager is owned, and none has ever been assigned.
  virtual ReadOnlyProperty<bool> IsSuperManagerTutorialInProgress() const = 0;
  // The areas, each once, for which the player owns a super manager.
  virtual ReadOnlyCollection<ManagerArea> AreasWithAvailableSupermanagers() const = 0;
};

// Whether the mainland has been bought, and whether the player can afford it and has not yet.
class IMainlandUnlockTutorialModel {
 public:
  virtual ~IMainlandUnlockTutorialModel() = default;

  virtual ReadOnlyProperty<bool> MainlandUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> MainlandUnlockTutorialActive() const = 0;
};

// The mainland's feature tutorial, which leads the player through a first super mine: to the mainland, into the
// mine, and back out once its objectives are done. It also answers the mainland's lock and first-time progress.
class IMainlandTutorialModel : public IMainlandUnlockTutorial, public ISuperFeatureSavegamePersistence {
 public:
  // Before the first super mine is started, and again from its completion until it is ended.
  virtual ReadOnlyProperty<bool> MainlandFeatureTutorialActive() const = 0;
};

}  // namespace lw
