#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/reactive/observable.h"

namespace lw {

// How features tell each other that something happened, or ask for something (an event named ...Command).
// An event is a plain struct, routed by its exact type. Delivery is synchronous and in subscription order; nothing is
// kept for later subscribers; what a handler throws reaches the publisher.
//
//   bus.OnEvent<AlertEvent>().Subscribe(disposer, [this](const AlertEvent& alert) { Show(alert); });
//   bus.Publish(AlertEvent{headline, message});
class IEventBus {
 public:
  virtual ~IEventBus() = default;

  template <class Event>
  Observable<Event> OnEvent() {
    return Observable<Event>(Receive(typeid(Event)));
  }

  // One unit for each event of any of the types.
  template <class First, class Second, class... More>
  Observable<Unit> OnEvent() {
    return Observable<Unit>(
        rx::Stream::Merge({Receive(typeid(First)), Receive(typeid(Second)), Receive(typeid(More))...}).AsUnit());
  }

  template <class Event>
  void Publish(const Event& event = {}) {
    Deliver(typeid(Event), &event);
  }

 private:
  virtual rx::Stream Receive(std::type_index type) = 0;
  virtual void Deliver(std::type_index type, const void* event) = 0;
};

class ReactiveEventBus final : public IEventBus {
 private:
  rx::Stream Receive(std::type_index type) override;
  void Deliver(std::type_index type, const void* event) override;

  std::unordered_map<std::type_index, rx::Stream> channels_;
};

// The one bus of the process, which is also what the container injects. For views and tests.
IEventBus& GlobalBus();

}  // namespace lw
