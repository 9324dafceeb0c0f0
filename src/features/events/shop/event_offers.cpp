/*
 * Decides when the offers tied to an event can be bought, and records their purchase.
 * EventOfferModels creates a model for each event offer and decoration bundle in the catalogue and
 * puts them into the pool. Each model keeps reactive flags that CombineLatest joins into
 * isPurchasable_, and refreshes them when event data arrives or the island's state changes. Buy
 * grants first and then marks the offer bought, which takes it off sale. EventShopOffers stands
 * apart from the models and answers from the proxy service alone.
 */
#include "features/events/shop/event_offers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/errors.h"
#include "features/events/events_interfaces.h"
#include "features/events/island/event_island_interfaces.h"
#include "items/decorations/decorations_interfaces.h"
#include "shop/shop_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {

bool EventOffersActive(const EventOfferServices& event) {
  const EventIslandState state = event.Island.CurrentState().Value();
  const IEventDataModel* current = event.Events.CurrentEvent();
  return (state == EventIslandState::Unlocked || state == EventIslandState::Extendable) && current &&
         current->EventMineEntered();
}

const OfferImages* EventShopOffers::EventOfferImages(int offerId) const {
  // The pictures come with the event's content, so nothing is looked up until both the event is
  // active and its config is present.
  if (!events_.IsEventActive() || !events_.EventMineConfig().Value()) return nullptr;
  const std::optional<int> decoration = events_.DecorationOfferId();
  // The decoration offer is matched without regard to sign: with a decoration offer of -310,
  // asking for 310 finds it. The other offers go through ContainsOfferId.
  const bool ofEvent =
      ContainsOfferId(events_.EventOfferIds(), offerId) || (decoration && std::abs(*decoration) == std::abs(offerId));
  if (!ofEvent) return nullptr;
  try {
    return &events_.GetOfferImages(offerId);
  } catch (const ContentError& error) {
    // A bundle without the pictures of an offer kind still sells it, with the catalogue's.
    Logger("Offers").Warning(error, "The event's content has no pictures for offer {0}", offerId);
    return nullptr;
  }
}

void EventShopOffers::SetOffersSeen() {
  events_.SetOffersVisualized();
}

// --- The small, big and huge offers ---------------------------------------------------------------------------------

namespace {

// Runs before the base class is built, so it takes the raw pointer and not event_. The name is
// empty without the services or an active event.
std::string EventOfferName(const EventOfferServices* event, int offerId) {
  return event && event->Proxy.IsEventActive() ? event->Proxy.EventLocalizedOffer(offerId) : std::string();
}

}  // namespace

// The order of the members matters here: Active and BoughtInCurrentEvent read event_, and
// isPurchasable_ combines the two flags, so event_ must be declared first and isPurchasable_ last.
// Both helpers also use Id(), which the base class has set by then.
EventOfferModel::EventOfferModel(const OfferListings& listings, OfferPurchases& purchases, IDisposer& disposer,
                                 const EventOfferServices* event, int offerId)
    : IapOfferModel(listings, purchases, offerId, EventOfferName(event, offerId)),
      event_(event ? std::optional<EventOfferServices>(*event) : std::nullopt),
      isActive_(Active()),
      isAlreadyBought_(BoughtInCurrentEvent()),
      isPurchasable_(CombineLatest(isAlreadyBought_, Enabled(), isActive_,
                                   event ? event->Proxy.EventMineConfig().Select(
                                               [](const std::shared_ptr<const IEventMineConfig>& content) {
                                                 return content != nullptr;
                                               })
                                         : ReadOnlyProperty<bool>::Constant(false),
                                   [](bool bought, bool enabled, bool active, bool loaded) {
                                     // All four must hold. An enabled, active, unbought offer
                                     // stays off sale while the event's content is null, and comes
                                     // on sale once it is loaded. Without an event the last value
                                     // is a constant false.
                                     return !bought && enabled && active && loaded;
                                   })
                         .ToReadOnlyProperty(disposer, false)) {
  if (!event_) return;
  MergeAsUnit(event_->Events.ReceivedEventMineData(), event_->Island.CurrentState()).Subscribe(disposer, [this] {
    Recompute();
  });
  // A change of event brings another purchase record, so the bought flag is read again from the
  // event that is now current.
  event_->Events.Changed().Subscribe(disposer, [this] { isAlreadyBought_.Set(BoughtInCurrentEvent()); });
}

bool EventOfferModel::Active() const {
  return event_ && EventOffersActive(*event_) && OfRunningEvent();
}

bool EventOfferModel::OfRunningEvent() const {
  const IEventDataModel* current = event_ ? event_->Events.CurrentEvent() : nullptr;
  return current && ContainsOfferId(current->EventOfferIds(), Id());
}

// Without a current event there is no record to look in, and the answer is false.
bool EventOfferModel::BoughtInCurrentEvent() const {
  const IEventDataModel* current = event_ ? event_->Events.CurrentEvent() : nullptr;
  return current && ContainsOfferId(current->PurchasedSpecialOfferIds(), Id());
}

// Reached only through the subscription made after the constructor's check of event_, so event_ is
// used here without a test. The bought flag is set before the active one, so an offer that is both
// bought and newly active does not pass through a purchasable state.
void EventOfferModel::Recompute() {
  isAlreadyBought_.Set(BoughtInCurrentEvent());
  isActive_.Set(Active());
  const IEventDataModel* current = event_->Events.CurrentEvent();
  if (current && current->OffersVisualized()) SetOfferVisualized();
}

ReadOnlyProperty<std::int64_t> EventOfferModel::RemainingSeconds() const {
  return event_ ? event_->Island.RemainingFinishedSeconds() : ReadOnlyProperty<std::int64_t>::Constant(0);
}

void EventOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  // Stored with the grant, so that a reload in this event keeps it bought.
  if (IEventDataModel* current = event_ ? event_->Events.CurrentEvent() : nullptr; current && !BoughtInCurrentEvent()) {
    // The test above keeps the id from being added to the record twice when the same offer is
    // granted again.
    current->AddPurchasedOfferId(Id());
  }
  // Set directly, so the offer goes off sale at once and does not wait for the next event data.
  isAlreadyBought_.Set(true);
}

// --- Decoration bundles --------------------------------------------------------------------------------------------

DecorationsBundleOfferModel::DecorationsBundleOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                                         IDisposer& disposer, IDecorationTutorialModel& decorations,
                                                         int offerId, const EventOfferServices* event)
    : IapOfferModel(listings, purchases, offerId),
      event_(event ? std::optional<EventOfferServices>(*event) : std::nullopt),
      isAlreadyBought_(IsInBoughtOffers()),
      isPurchasable_(CombineLatest(isAlreadyBought_, Enabled(), decorations.IsFeatureUnlocked(), isActive_,
                                   [](bool bought, bool enabled, bool unlocked, bool active) {
                                     return !bought && enabled && unlocked && active;
                                   })
                         .ToReadOnlyProperty(disposer, false)) {
  // Without an event isActive_ keeps its initial true, so the sale depends only on the bought,
  // enabled and unlocked values.
  if (!event_) return;
  // isPurchasable_ was combined while isActive_ was still true; this brings it to the event's
  // present state before later changes are followed.
  isActive_.Set(EventOffersActive(*event_));
  MergeAsUnit(event_->Events.ReceivedEventMineData(), event_->Island.CurrentState()).Subscribe(disposer, [this] {
    isActive_.Set(EventOffersActive(*event_));
  });
}

ReadOnlyProperty<std::int64_t> DecorationsBundleOfferModel::RemainingSeconds() const {
  return event_ ? event_->Island.RemainingFinishedSeconds() : ReadOnlyProperty<std::int64_t>::Constant(0);
}

void DecorationsBundleOfferModel::Buy(const std::string& transactionId) {
  Grant(transactionId);
  // This goes to the list that IsInBoughtOffers reads in the constructor, not to an event's
  // record, so the bundle stays bought across events.
  AddToBoughtOffers();
  isAlreadyBought_.Set(true);
}

// --- Making them ---------------------------------------------------------------------------------------------------

EventOfferModels::EventOfferModels(IIapData& catalogue, IIapOfferModelPoolUpdater& pool, IEventMineService* events,
                                   IEventIslandModel* island, IEventMineProxyService* proxy,
                                   Factory<EventOfferModel(const EventOfferServices*, int)> eventOffers,
                                   Factory<DecorationsBundleOfferModel(int, const EventOfferServices*)> bundles) {
  std::optional<EventOfferServices> event;
  // All three services or none: if one is missing, every model is made as if there were no event.
  if (events && island && proxy)
    event.emplace(EventOfferServices{.Events = *events, .Island = *island, .Proxy = *proxy});
  // Points to a local, which is enough because each model copies the struct into its own event_.
  // The services it refers to must outlive the models.
  const EventOfferServices* running = event ? &*event : nullptr;
  const IEventDataModel* current = running ? running->Events.CurrentEvent() : nullptr;
  std::vector<IIapOffer*> made;
  for (const int id : catalogue.GetIapsOfType(IapType::EventOffer)) made.push_back(&eventOffers.Create(running, id));
  const int eventBundle = current ? std::abs(current->DecorationOfferId()) : 0;
  for (const int id : catalogue.GetIapsOfType(IapType::DecorationsBundle)) {
    // Zero means that the event has no bundle. With a decoration offer of -310, the bundle 310
    // gets the event's services and its limits, while 311 gets null and is sold independently of
    // the event.
    const EventOfferServices* ofEvent = eventBundle != 0 && eventBundle == std::abs(id) ? running : nullptr;
    made.push_back(&bundles.Create(id, ofEvent));
  }
  for (IIapOffer* offer : made) pool.Add(*offer);
}

}  // namespace lw
