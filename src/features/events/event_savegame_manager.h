#pragma once

#include "engine/container/inject.h"
#include "features/events/events_interfaces.h"
#include "savegame/model/record.h"

namespace lw {

class IDisposer;
class IEventIslandModel;
struct EventMinesSavegame;

// The one writer that adds event records: it stores each event that the backend names, refreshes the stored one, and
// takes the backend's badge order. A newer event first has the island collect what the previous one left unclaimed.
// One per game-scene build, so during a reload no event data is applied.
class EventSavegameManager final {
 public:
  LW_INJECT(EventSavegameManager(RecordList<EventSavegame>& events, EventMinesSavegame& eventMines,
                                 IEventIslandModel* island, IEventMineService& service, IDisposer& disposer));

  void UpdateEventMineSavegame(const EventMineDataDto& data);
  void AddNewEventSavegame(std::shared_ptr<EventSavegame> record);

 private:
  RecordList<EventSavegame>& events_;
  EventMinesSavegame& eventMines_;
  IEventIslandModel* island_;  // null in a level without the island
  IEventMineService& service_;
};

}  // namespace lw
