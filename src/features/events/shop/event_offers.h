#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offers/iap_offer_model.h"

namespace lw {

class IDecorationTutorialModel;
class IEventIslandModel;
class IEventMineProxyService;
class IEventMineService;

// What the event offers ask of the current event.
struct EventOfferServices {
  IEventMineService& Events;
  IEventIslandModel& Island;
  IEventMineProxyService& Proxy;
};

// The running event's pictures of its offers and the note that they were seen, for the shop.
class EventShopOffers final : public Implements<IEventShopOffers> {
 public:
  LW_INJECT(EventShopOffers(IEventMineProxyService& events)) : events_(events) {}

  const OfferImages* EventOfferImages(int offerId) const override;
  void SetOffersSeen() override;

 private:
  IEventMineProxyService& events_;
};

// The event is playable for its offers: the island is Unlocked or Extendable, and the player has entered its mine.
bool EventOffersActive(const EventOfferServices& event);

// A small, big or huge offer of the running event: bought once per event, while the event is playable, names it and
// its content is loaded. The event's record lists what was bought of it, so a reload keeps it bought. Every event
// offer of the catalogue has a model, so that a paid purchase is granted also after its event; without `event` (no
// event mines) it is never on sale.
class EventOfferModel final : public IapOfferModel, public ITimeLimitedOffer, public IRunningEventOffer {
 public:
  LW_INJECT(EventOfferModel(const OfferListings& listings, OfferPurchases& purchases, IDisposer& disposer,
                            const EventOfferServices* event, int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override;
  void Buy(const std::string& transactionId) override;
  // The running event names it among its offers.
  bool OfRunningEvent() const override;

 private:
  bool BoughtInCurrentEvent() const;
  bool Active() const;
  void Recompute();

  std::optional<EventOfferServices> event_;
  ReactiveProperty<bool> isActive_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// A bundle of warehouse decorations, bought once for good, once decorations are open to the player. The bundle of the
// running event is sold only while that event is playable.
class DecorationsBundleOfferModel final : public IapOfferModel, public ITimeLimitedOffer, public IRunningEventOffer {
 public:
  // Without `event` the bundle belongs to no running event.
  LW_INJECT(DecorationsBundleOfferModel(const OfferListings& listings, OfferPurchases& purchases, IDisposer& disposer,
                                        IDecorationTutorialModel& decorations, int offerId,
                                        const EventOfferServices* event));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override;
  void Buy(const std::string& transactionId) override;
  bool OfRunningEvent() const override { return event_.has_value(); }

 private:
  std::optional<EventOfferServices> event_;
  ReactiveProperty<bool> isActive_{true};
  ReactiveProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// Makes the models of every decoration bundle and of the current event's offers, and adds them to the pool. A new
// event's offers get models at the next game-scene build. Without the event mines there are no event offers, and no
// bundle is an event's. The level owns the models.
class EventOfferModels {
 public:
  LW_INJECT(EventOfferModels(IIapData& catalogue, IIapOfferModelPoolUpdater& pool, IEventMineService* events,
                             IEventIslandModel* island, IEventMineProxyService* proxy,
                             Factory<EventOfferModel(const EventOfferServices*, int)> eventOffers,
                             Factory<DecorationsBundleOfferModel(int, const EventOfferServices*)> bundles));
};

}  // namespace lw
