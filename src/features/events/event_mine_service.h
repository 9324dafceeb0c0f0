#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "features/events/event_data_model.h"
#include "features/events/events_interfaces.h"
#include "savegame/model/record.h"

namespace lw {

class ICustomLifecycle;
class IDisposer;
class IEventBus;
class IIapOffer;
class ISavegameProvider;
struct EventMinesSavegame;

// Owns the models of the stored events for the whole run, made anew for each savegame as soon as the provider has it,
// before anything asks which mine opens. Only event data that arrives after a savegame was set is passed on; an offer
// of the event bought is written to the current event.
class EventMineService final : public Implements<IEventMineService, ICheatEventMineService> {
 public:
  LW_INJECT(EventMineService(IEventMineBackend& backend, ISavegameProvider& savegames, IEventBus& bus,
                             IDisposer& disposer));

  // The savegame's events and their own record; null without a savegame.
  void UseSavegame(RecordList<EventSavegame>* events, EventMinesSavegame* eventMines);

  IEventDataModel* CurrentEvent() const override;
  Observable<IEventDataModel*> Changed() const override { return changed_; }
  std::vector<IEventDataModel*> AllEvents() const override;
  Observable<EventMineDataDto> ReceivedEventMineData() const override;
  void OnEventStartCountdownReachesZero() override {}
  void AddNewEventDataModel(int eventId) override;
  const std::vector<int>& BadgeOrder() const override;
  int CompareBadgeOrder(int resource1, int resource2) const override;

  void CheatEventMine(const EventMineDataDto& data) override { received_.SetValueAndForceNotify(data); }
  bool BackendBlocked() const override { return backendBlocked_; }
  void SetBackendBlocked(bool blocked) override { backendBlocked_ = blocked; }

 private:
  void Add(std::shared_ptr<EventSavegame> record);
  void OnOfferBought(const IIapOffer& offer);

  IEventMineBackend& backend_;
  IEventBus& bus_;
  ICustomLifecycle& lifecycle_;
  RecordList<EventSavegame>* events_ = nullptr;
  EventMinesSavegame* eventMines_ = nullptr;
  std::vector<std::unique_ptr<EventDataModel>> models_;
  ReactiveProperty<std::optional<EventMineDataDto>> received_;
  Subject<IEventDataModel*> changed_;
  bool backendBlocked_ = false;
};

}  // namespace lw
