/*
 * Forwards to the engine's free functions and to AppEvents, holding no state of its own. The two
 * one-sided pause streams are filtered from OnApplicationPause, so they follow any override of it.
 */
#include "framework/events/dispatcher.h"

#include "engine/runtime/app_events.h"
#include "engine/scene/routine.h"

namespace lw {

Observable<Unit> IDispatcher::OnApplicationPauseEnter() {
  return OnApplicationPause().IfTrue().AsUnit();
}

Observable<Unit> IDispatcher::OnApplicationPauseLeave() {
  return OnApplicationPause().IfFalse().AsUnit();
}

Disposable ReactiveDispatcher::Post(IDisposer& owner, Action action) {
  // Unqualified, the name would find this method instead of the free function.
  return lw::Post(owner, std::move(action));
}

Disposable ReactiveDispatcher::StartCoroutine(IDisposer& owner, Routine routine) {
  return StartRoutine(owner, std::move(routine));
}

Observable<bool> ReactiveDispatcher::OnApplicationPause() {
  return AppEvents::Get().OnPause();
}

Observable<Unit> ReactiveDispatcher::OnApplicationQuit() {
  return AppEvents::Get().OnQuit();
}

}  // namespace lw
