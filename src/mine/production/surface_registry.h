#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"

// For project services, which cannot be handed a part of the game scene. All three pointers are null from a reload
// until the surface has been built again.

namespace lw {

class ElevatorModel;
class ElevatorView;
class GroundModel;
class IEventBus;

class ElevatorManagementService final {
 public:
  LW_INJECT(ElevatorManagementService(IEventBus& bus, IDisposer& disposer));

  ElevatorModel* Model() const { return model_; }
  ElevatorView* View() const { return view_; }

 private:
  ElevatorModel* model_ = nullptr;
  ElevatorView* view_ = nullptr;
};

class GroundManagementService final {
 public:
  LW_INJECT(GroundManagementService(IEventBus& bus, IDisposer& disposer));

  GroundModel* Model() const { return model_; }

 private:
  GroundModel* model_ = nullptr;
};

}  // namespace lw
