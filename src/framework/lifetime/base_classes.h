#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "framework/events/event_bus.h"

namespace lw {

// An object that owns its subscriptions and talks on the bus.
class SystemServiceBase : public Implements<IDisposable> {
 public:
  // Ends all that was added to Disposer(), then calls OnDispose; once.
  void Dispose() override;
  bool IsDisposed() const { return disposer_.IsDisposed(); }

  IDisposer& Disposer() { return disposer_; }

 protected:
  virtual void OnDispose() {}

  // Calls the handler, which takes the event or nothing, for each such event until this object is disposed.
  template <class Event, class Handler>
  Disposable Subscribe(Handler handler) {
    return OnEvent<Event>().Subscribe(disposer_, std::move(handler));
  }
  template <class... Events>
  static auto OnEvent() {
    return GlobalBus().OnEvent<Events...>();
  }
  template <class Event>
  static void Publish(const Event& event = {}) {
    GlobalBus().Publish(event);
  }

  void DisposeOnSceneSwitch();

 private:
  CompositeDisposable disposer_;
};

// Models and controllers belong to one game scene: each is disposed when a ReloadGameSceneEvent is published, before
// the scene is taken down.
class AbstractModel : public SystemServiceBase {
 public:
  // What must wait until construction is over. Whoever creates the model calls it.
  virtual void Setup() {}

 protected:
  AbstractModel() { DisposeOnSceneSwitch(); }
};

class AbstractController : public SystemServiceBase {
 protected:
  AbstractController() { DisposeOnSceneSwitch(); }
};

// A service that its container level sets up when the level is complete, and tears down when it ends.
class AbstractService : public Implements<IInitializable, IDisposable> {
 public:
  void Initialize() override { Setup(); }
  // Ends all that was added to Disposer(), which stays open, then calls TearDown.
  void Dispose() override;

 protected:
  virtual void Setup() {}
  virtual void TearDown() {}

  IDisposer& Disposer() { return disposer_; }

 private:
  CompositeDisposable disposer_;
};

// Disposes all that is registered with it on every ReloadGameSceneEvent, in the order of registration.
class SceneSwitchDisposalService final : public Implements<IDisposable> {
 public:
  LW_INJECT(SceneSwitchDisposalService(IEventBus& bus, IDisposer& disposer));

  static void RegisterForDisposalOnSceneSwitch(Disposable item);
  static void DisposeAllDisposables();

  void Dispose() override { DisposeAllDisposables(); }
};

}  // namespace lw
