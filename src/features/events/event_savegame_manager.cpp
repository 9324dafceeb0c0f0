/*
 * Brings the backend's event data into the savegame. Each received event either refreshes the
 * stored model with the same id or, if it starts later than everything stored, becomes a new
 * record with a model of its own.
 */
#include "features/events/event_savegame_manager.h"

#include "features/events/event_data_model.h"
#include "features/events/island/event_island_interfaces.h"
#include "savegame/model/event_records.h"

namespace lw {

EventSavegameManager::EventSavegameManager(RecordList<EventSavegame>& events, EventMinesSavegame& eventMines,
                                           IEventIslandModel* island, IEventMineService& service, IDisposer& disposer)
    : events_(events), eventMines_(eventMines), island_(island), service_(service) {
  // Data received earlier is delivered during this call, so the members must already be set.
  service_.ReceivedEventMineData().Subscribe(disposer,
                                             [this](const EventMineDataDto& data) { UpdateEventMineSavegame(data); });
}

void EventSavegameManager::UpdateEventMineSavegame(const EventMineDataDto& data) {
  if (data.EventID == 0) return;
  // Taken before the event is matched, so an event too old to be added still updates the order.
  if (data.BadgeOrder) eventMines_.BadgeOrder = *data.BadgeOrder;
  for (IEventDataModel* stored : service_.AllEvents()) {
    if (stored->EventID() != data.EventID) continue;
    stored->UpdateFromDto(data);
    return;
  }
  // An event that does not start after the newest stored one is never added.
  const IEventDataModel* newest = nullptr;
  for (IEventDataModel* stored : service_.AllEvents()) {
    if (!newest || stored->StartTime() > newest->StartTime()) newest = stored;
  }
  // An equal start time is refused too; with nothing stored, any start is accepted.
  if (newest && data.StartTime <= newest->StartTime()) return;
  AddNewEventSavegame(EventDataModel::NewRecord(data));
}

void EventSavegameManager::AddNewEventSavegame(std::shared_ptr<EventSavegame> record) {
  const IEventDataModel* previous = island_ ? island_->EventDataModel() : nullptr;
  if (previous && previous->EventID() != record->EventID) island_->CollectRewardsIfNotAlreadyCollected(true);
  // Read before the move, which leaves record null.
  const int id = record->EventID;
  events_.push_back(std::move(record));
  // The model is looked up by id, so the record must already be in the list.
  service_.AddNewEventDataModel(id);
}

}  // namespace lw
