/*
 * Ends objects and their subscriptions, either one by one or together at a scene reload. Objects
 * that live for one scene register in a single process-wide list, which ReloadGameSceneEvent
 * clears through SceneSwitchDisposalService.
 */
#include "framework/lifetime/base_classes.h"

#include "engine/core/process_wide.h"
#include "framework/events/game_events.h"

namespace lw {
namespace {

struct SceneSwitchDisposables : CompositeDisposable {};

}  // namespace

void SystemServiceBase::Dispose() {
  if (IsDisposed()) return;
  // The disposer carries the disposed state, so OnDispose already runs on a disposed object, and a
  // Dispose called from there returns at once.
  disposer_.Dispose();
  OnDispose();
}

void SystemServiceBase::DisposeOnSceneSwitch() {
  // The object's own end spends the registration too, so the list never reaches one that is gone.
  const Disposable registration([this] {
    if (!IsDisposed()) Dispose();
  });
  SceneSwitchDisposalService::RegisterForDisposalOnSceneSwitch(registration.AddTo(disposer_));
}

void AbstractService::Dispose() {
  disposer_.Clear();
  TearDown();
}

SceneSwitchDisposalService::SceneSwitchDisposalService(IEventBus& bus, IDisposer& disposer) {
  bus.OnEvent<ReloadGameSceneEvent>().Subscribe(disposer, &DisposeAllDisposables);
}

void SceneSwitchDisposalService::RegisterForDisposalOnSceneSwitch(Disposable item) {
  ProcessWide<SceneSwitchDisposables>().Add(std::move(item));
}

void SceneSwitchDisposalService::DisposeAllDisposables() {
  // Clear, unlike Dispose, leaves the list open for the next scene's objects.
  ProcessWide<SceneSwitchDisposables>().Clear();
}

}  // namespace lw
