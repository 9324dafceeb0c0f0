#pragma once

#include <map>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/property.h"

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

  // Both throw for a tier that has no shaft. The node stands at CorridorConfig::GetCorridorPosition.
  virtual CorridorController& GetController(int tier) const = 0;
  Node& GetCorridorTransform(int tier) const;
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
};

class CorridorManagementService final
    : public Implements<ICorridorProvider, ICorridorManagementService, ICorridorUpdater> {
 public:
  LW_INJECT(CorridorManagementService(IEventBus& bus, IDisposer& disposer));

  int CorridorCount() const override { return static_cast<int>(models_.size()); }
  CorridorModel* GetCorridorUnsafe(int tier) const override;
  CorridorController& GetController(int tier) const override;

  ReadOnlyProperty<int> CorridorCountRx() const override { return count_; }
  ReadOnlyProperty<bool> CorridorsMaxedOut() const override { return maxedOut_; }
  void Reset() override;

  void RegisterCorridorController(CorridorController& controller) override;
  void RegisterCorridorModel(CorridorModel& model) override;

 private:
  void Release();
  void UpdateMaxedOut();

  std::map<int, CorridorModel*> models_;
  std::map<int, CorridorController*> controllers_;
  ReactiveProperty<int> count_;
  ReactiveProperty<bool> maxedOut_;
  CompositeDisposable levelWatches_;
};

}  // namespace lw
