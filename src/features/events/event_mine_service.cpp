/*
 * Turns the savegame's event records into live models and merges their signals into one stream.
 * Each new savegame goes through UseSavegame, which drops the old models, builds new ones and
 * subscribes again to server data and purchases. Server data is only passed on through
 * ReceivedEventMineData; nothing here writes it to a record, and a record has to be in the
 * savegame's list before AddNewEventDataModel can find it.
 */
#include "features/events/event_mine_service.h"

#include <algorithm>
#include <cstdlib>

#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/event_records.h"
#include "savegame/model/savegame_provider.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"

namespace lw {

EventMineService::EventMineService(IEventMineBackend& backend, ISavegameProvider& savegames, IEventBus& bus,
                                   IDisposer& disposer)
    : backend_(backend), bus_(bus), lifecycle_(CustomLifecycle::Create(disposer)) {
  // Bound to the disposer and not to lifecycle_, which UseSavegame resets; otherwise the first
  // savegame would end this subscription. A null savegame is skipped and leaves the old models in
  // place.
  savegames.Savegame().Subscribe(disposer, [this](const std::shared_ptr<Savegame>& savegame) {
    if (savegame) UseSavegame(&EventRecordsOf(*savegame), &EventMinesOf(*savegame));
  });
}

void EventMineService::UseSavegame(RecordList<EventSavegame>* events, EventMinesSavegame* eventMines) {
  // Must come before the models go, as the subscriptions made in Add hold references to them.
  lifecycle_.Reset();
  received_.Set(std::nullopt);
  models_.clear();
  events_ = events;
  eventMines_ = eventMines;
  if (!events_) return;
  for (const std::shared_ptr<EventSavegame>& record : *events_) Add(record);
  backend_.ResetEventMineData();
  backend_.GotEventMineData().Subscribe(lifecycle_, [this](const EventMineDataDto& data) {
    // Forced, so data equal to the last is passed on as well.
    if (!backendBlocked_) received_.SetValueAndForceNotify(data);
  });
  bus_.OnEvent<IapItemBoughtEvent>().Subscribe(lifecycle_, [this](const IapItemBoughtEvent& bought) {
    if (bought.IapOffer) OnOfferBought(*bought.IapOffer);
  });
}

void EventMineService::Add(std::shared_ptr<EventSavegame> record) {
  // The unique_ptr keeps each model at a fixed address while the vector grows; the lambda below
  // and callers of CurrentEvent rely on that.
  EventDataModel& model = *models_.emplace_back(std::make_unique<EventDataModel>(std::move(record)));
  model.Changed().Subscribe(lifecycle_, [this, &model] { changed_.OnNext(&model); });
}

// The first of the highest id, whatever the order of the list.
IEventDataModel* EventMineService::CurrentEvent() const {
  EventDataModel* current = nullptr;
  for (const auto& model : models_) {
    if (!current || model->EventID() > current->EventID()) current = model.get();
  }
  return current;
}

std::vector<IEventDataModel*> EventMineService::AllEvents() const {
  std::vector<IEventDataModel*> all;
  for (const auto& model : models_) all.push_back(model.get());
  return all;
}

Observable<EventMineDataDto> EventMineService::ReceivedEventMineData() const {
  return received_.Where([](const std::optional<EventMineDataDto>& data) { return data.has_value(); })
      .Select([](const std::optional<EventMineDataDto>& data) { return *data; });
}

void EventMineService::AddNewEventDataModel(int eventId) {
  if (!events_) return;
  const std::shared_ptr<EventSavegame> record = FindRecord(*events_, &EventSavegame::EventID, eventId);
  if (!record) return;
  Add(record);
  // Sent after the model is in the list, so a subscriber that asks for AllEvents already finds it.
  changed_.OnNext(models_.back().get());
}

const std::vector<int>& EventMineService::BadgeOrder() const {
  static const std::vector<int> none;
  return eventMines_ ? eventMines_->BadgeOrder : none;
}

// Positive when resource1 stands earlier: with the order 3, 8, 5, comparing 3 with 5 gives 2 - 0 =
// 2. If either is not listed, the numbers decide and the lower one counts as earlier, so 4 against
// 9 gives 5.
int EventMineService::CompareBadgeOrder(int resource1, int resource2) const {
  const std::vector<int>& order = BadgeOrder();
  const auto first = std::ranges::find(order, resource1);
  const auto second = std::ranges::find(order, resource2);
  if (first == order.end() || second == order.end()) return resource2 - resource1;
  return static_cast<int>((second - order.begin()) - (first - order.begin()));
}

// An event's offers, and its decoration bundle, count as bought for the event that is current; a pack's own grant may
// have listed it already.
void EventMineService::OnOfferBought(const IIapOffer& offer) {
  IEventDataModel* current = CurrentEvent();
  // Listed ids are compared without their sign, so a listed -42 counts as the offer 42, which is
  // then not added again.
  if (!current || std::ranges::any_of(current->PurchasedSpecialOfferIds(),
                                      [&offer](int id) { return std::abs(id) == offer.IapId(); })) {
    return;
  }
  const bool decoration =
      offer.IapType() == IapType::DecorationsBundle && offer.IapId() == std::abs(current->DecorationOfferId());
  if (offer.IapType() == IapType::EventOffer || decoration) current->AddPurchasedOfferId(offer.IapId());
}

}  // namespace lw
