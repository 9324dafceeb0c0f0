#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/core/enum.h"

namespace lw {

// The four container levels.
LW_ENUM(DisposerType, Game = 0, Savegame = 1, Project = 2, SubContext = 3);

// Hears of every addition to a level's disposer. Only development builds bind one.
class IDisposerMemoryLeakHelper {
 public:
  virtual ~IDisposerMemoryLeakHelper() = default;

  virtual void HandleMemoryLeakWarning(int itemCount, DisposerType type) = 0;
  virtual void SetAdvancedLogsActive(bool active) = 0;
};

// The IDisposer that a container level injects. It ends with the level.
class Disposer final : public CompositeDisposable {
 public:
  LW_INJECT(Disposer(DisposerType type, IDisposerMemoryLeakHelper* leakHelper));

  void Add(Disposable item) override;

 private:
  DisposerType type_;
  IDisposerMemoryLeakHelper* leakHelper_;
};

// An owner for one phase of an object's life: Reset ends what was added, and it can be filled again. Each constructor
// parameter of this type gets a lifecycle of its own, which ends for good with the level.
class ICustomLifecycle : public IDisposer {
 public:
  virtual void Reset() = 0;
};

class CustomLifecycle final : public ICustomLifecycle, public IDisposable {
 public:
  // A lifecycle that belongs to `parent`.
  static ICustomLifecycle& Create(IDisposer& parent) { return Make<CustomLifecycle>(parent); }

  void Add(Disposable item) override { batch_.Add(std::move(item)); }
  void Reset() override { batch_.Clear(); }
  void Dispose() override { batch_.Dispose(); }

 private:
  CompositeDisposable batch_;
};

}  // namespace lw
