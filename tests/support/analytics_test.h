#pragma once

#include "analytics/data_platform/event_dto.h"
#include "app/application.h"
#include "standins/analytics_services.h"
#include "support/game_test.h"

namespace lw {

// The real game, seen from the hub that its events reach.
class AnalyticsGameTest : public GameTest {
 protected:
  using Names = std::vector<std::string>;

  template <class T>
  T& Service() {
    return App().ProjectContainer().Resolve<T>();
  }

  // The events of one name that have arrived in this run.
  std::vector<EventDto> Arrived(const std::string& eventName) {
    Play("wait 0.2");
    std::vector<EventDto> events;
    for (const std::string& text : Service<StandInDataPlatform>().Events) {
      if (EventDto event = EventDto::Parse(text); event.EventName == eventName) events.push_back(std::move(event));
    }
    return events;
  }
  // One text of each of their payloads.
  Names Arrived(const std::string& eventName, std::string_view pointer) {
    Names texts;
    for (const EventDto& event : Arrived(eventName)) {
      const Json* text = event.Payload.FindPointer(pointer);
      texts.push_back(text ? text->AsString() : "");
    }
    return texts;
  }
  Names Milestones() { return Arrived("ProgressionMilestone", "/ProgressionMilestone"); }
};

}  // namespace lw
