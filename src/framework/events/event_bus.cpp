/*
 * Keeps one broadcaster per event type, made when someone first asks to receive that type.
 * Publishing looks it up and emits a pointer to the publisher's event.
 */
#include "framework/events/event_bus.h"

#include "engine/core/process_wide.h"

namespace lw {

rx::Stream ReactiveEventBus::Receive(std::type_index type) {
  auto channel = channels_.find(type);
  if (channel == channels_.end()) channel = channels_.emplace(type, rx::Stream(new rx::Broadcaster)).first;
  return channel->second;
}

void ReactiveEventBus::Deliver(std::type_index type, const void* event) {
  const auto channel = channels_.find(type);
  // An event of a type that nobody has asked for has no channel and is dropped.
  if (channel != channels_.end()) static_cast<rx::Broadcaster*>(channel->second.GetSource())->Emit(event);
}

IEventBus& GlobalBus() {
  return ProcessWide<ReactiveEventBus>();
}

}  // namespace lw
