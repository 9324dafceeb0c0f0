#pragma once

#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

// The level of the first shaft from which managers can be hired.
inline constexpr int LevelUnlocksManager = 5;

// What an area knows of the timed effect of the manager who works it.
class IManagerEffect {
 public:
  virtual ~IManagerEffect() = default;

  virtual bool IsActive() const = 0;
  // Whether the area's workers blink while it runs.
  virtual bool TintsWorkers() const { return false; }
};

// An area that a manager can work: a shaft, the elevator or the ground.
class AbstractManageableModel : public AbstractModel {
 public:
  // A shaft's tier; for the other two areas, the id of their record.
  virtual int Id() const = 0;

  // The manager's work: PerformClick starts one waiting worker, and is called only while ModelCanBeClicked.
  virtual bool ModelCanBeClicked() const = 0;
  virtual void PerformClick() = 0;

  ReadOnlyProperty<bool> HasManagerAssigned() const { return hasManagerAssigned_; }
  void SetHasManagerAssigned(bool assigned) { hasManagerAssigned_.Set(assigned); }

  // Null while no effect runs. An effect sets itself once it is active, and null when it has ended.
  ReadOnlyProperty<const IManagerEffect*> ActiveEffect() const { return activeEffect_; }
  void SetActiveEffect(const IManagerEffect* effect) { activeEffect_.Set(effect); }

 private:
  ReactiveProperty<bool> hasManagerAssigned_;
  ReactiveProperty<const IManagerEffect*> activeEffect_;
};

}  // namespace lw
