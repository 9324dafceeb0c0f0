/*
 * Listens for the events that announce a new elevator model, elevator view or ground model, keeps
 * the latest pointer of each, and clears it when the game scene reloads.
 */
#include "mine/production/surface_registry.h"

#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/ground/ground_events.h"

namespace lw {
namespace {

// `latest` is captured by reference, so the service that holds the pointer must outlive the
// subscriptions tied to `owner`.
template <class Event, class T>
void RememberUntilReload(IDisposer& owner, IEventBus& bus, T* Event::*announced, T*& latest) {
  bus.OnEvent<Event>().Subscribe(owner, [announced, &latest](const Event& event) { latest = event.*announced; });
  bus.OnEvent<ReloadGameSceneEvent>().Subscribe(owner, [&latest] { latest = nullptr; });
}

}  // namespace

ElevatorManagementService::ElevatorManagementService(IEventBus& bus, IDisposer& disposer) {
  RememberUntilReload(disposer, bus, &ElevatorModelCreatedEvent::Model, model_);
  RememberUntilReload(disposer, bus, &ElevatorInitEvent::View, view_);
}

GroundManagementService::GroundManagementService(IEventBus& bus, IDisposer& disposer) {
  RememberUntilReload(disposer, bus, &GroundModelCreatedEvent::Model, model_);
}

}  // namespace lw
