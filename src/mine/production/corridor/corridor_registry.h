#pragma once

#include <functional>
#include <map>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

namespace lw {

class CorridorController;
class CorridorModel;
class IEventBus;
class Node;

// The open mine's shafts by tier. It is a project service, and empty from a reload until the shafts are built again.
class ICorridorProvider {
 public:
  virtual ~ICorridorProvider() = default;

  virtual int CorridorCount() const = 0;
  bool CorridorModelExists(int tier) const { return GetCorridorUnsafe(tier) != nullptr; }

  // Null for a tier that has no shaft.
  virtual CorridorModel* GetCorridorUnsafe(int tier) const = 0;
  // Null for a tier below 1; throws KeyNotFoundError for any other that has no shaft.
  CorridorModel* GetCorridor(int tier) const;

  // Both throw for a tier that has no shaft. The node stands at CorridorConfig::GetCorridorPosition. A shaft below the
  // first screen gets its view some frames after its model; asking for it builds it at once.
  virtual CorridorController& GetController(int tier) const = 0;
  Node& GetCorridorTransform(int tier) const;

  // Whether the shaft's view is built, and the tier of each view as it is.
  virtual bool HasController(int tier) const = 0;
  virtual Observable<int> ControllerAdded() const = 0;
};

class ICorridorManagementService {
 public:
  virtual ~ICorridorManagementService() = default;

  // Both keep their values through a reload, until Reset begins the next scene's shafts.
  virtual ReadOnlyProperty<int> CorridorCountRx() const = 0;
  // Whether all shafts are built and at their highest level.
  virtual ReadOnlyProperty<bool> CorridorsMaxedOut() const = 0;
  virtual void Reset() = 0;
};

// For the shaft factory. A second model for one tier throws ArgumentError.
class ICorridorUpdater {
 public:
  virtual ~ICorridorUpdater() = default;

  virtual void RegisterCorridorController(CorridorController& controller) = 0;
  virtual void RegisterCorridorModel(CorridorModel& model) = 0;
  // Builds the views of the shafts up to a tier, for a controller asked for before its turn. A reload forgets it.
  virtual void SetViewBuilder(std::function<void(int tier)> build) = 0;
};

class CorridorManagementService final
    : public Implements<ICorridorProvider, ICorridorManagementService, ICorridorUpdater> {
 public:
  LW_INJECT(CorridorManagementService(IEventBus& bus, IDisposer& disposer));

  int CorridorCount() const override { return static_cast<int>(models_.size()); }
  CorridorModel* GetCorridorUnsafe(int tier) const override;
  CorridorController& GetController(int tier) const override;
  bool HasController(int tier) const override { return controllers_.contains(tier); }
  Observable<int> ControllerAdded() const override { return controllerAdded_; }

  ReadOnlyProperty<int> CorridorCountRx() const override { return count_; }
  ReadOnlyProperty<bool> CorridorsMaxedOut() const override { return maxedOut_; }
  void Reset() override;

  void RegisterCorridorController(CorridorController& controller) override;
  void RegisterCorridorModel(CorridorModel& model) override;
  void SetViewBuilder(std::function<void(int tier)> build) override { buildViews_ = std::move(build); }

 private:
  void Release();
  void UpdateMaxedOut();

  std::map<int, CorridorModel*> models_;
  std::map<int, CorridorController*> controllers_;
  std::function<void(int tier)> buildViews_;
  Subject<int> controllerAdded_;
  ReactiveProperty<int> count_;
  ReactiveProperty<bool> maxedOut_;
  CompositeDisposable levelWatches_;
};

}  // namespace lw
