#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/offers/time_limited_offers.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class ICustomLifecycle;
class ILogger;
class ISuperManagerData;
class ISuperManagerSalePoolPersistence;
struct SuperManagerPoolSavegame;
struct SuperManagerUnlockConfirmedEvent;

// The super manager that an offer sells: the first item of the kind SuperManager among its lines. Throws ContentError
// for an offer without one.
int SuperManagerOfOffer(const IIapData& catalogue, const IItemShopData& items, int offerId);
// Whether the player has the super manager.
bool OwnsSuperManager(const SuperManagerPoolSavegame& pool, int superManagerId);

// What the super manager offers sell: which super manager an offer holds, and whether the player has it.
class SuperManagerOfferGoods {
 public:
  LW_INJECT(SuperManagerOfferGoods(IIapData& catalogue, IItemShopData& items, const SuperManagerPoolSavegame& owned,
                                   IEventBus& bus, ILogger& logger));

  // The catalogue's offers of the kind, in its order.
  std::vector<int> OffersOfType(IapType type) const;
  // Throws ContentError for an offer without a super manager.
  int SuperManagerOf(int offerId) const;
  // 0, with an error in the log, for an id that the catalogue lacks.
  int SuperManagerOfListed(int offerId) const;
  bool Owns(int superManagerId) const;
  // A super manager is hired: whether an offer still sells has to be asked again.
  Observable<Unit> OwnedChanged() const;
  // A paid purchase is granted even when the offer was bought before: it is logged as a fault.
  void NoteSale(bool boughtBefore, int iapId) const;

 private:
  IIapData& catalogue_;
  const IItemShopData& items_;
  const SuperManagerPoolSavegame& owned_;
  IEventBus& bus_;
  ILogger& logger_;
};

// Shows one super manager offer at a time, in an endless cycle of a show phase and a hide phase. Each show phase
// draws one of the offers whose super manager the player may still get (not bought, not owned, hireable with gems,
// enabled), never the same twice in a row while there is a choice. The cycle starts at the local midnight of the day
// of the last pick, so it follows the wall clock while the game is closed.
class SuperManagerOfferChooser final : public Implements<ISuperManagerOfferChooser, ICheatSuperManagerOfferChooser> {
 public:
  LW_INJECT(SuperManagerOfferChooser(IEventBus& bus, IDisposer& disposer, IDispatcher& dispatcher, IapSavegame& record,
                                     const SuperManagerOfferGoods& goods, ISuperManagerData& superManagers,
                                     const IapOfferConfig& config, IOfferDataService& offers,
                                     IOfferModelNotificationPersistence& notificationPersistence));

  ReadOnlyProperty<int> CurrentOffer() const override { return currentOffer_; }
  ReadOnlyProperty<std::int64_t> CurrentRemainingSeconds() const override { return countdown_.TimeLeftSeconds(); }

  void CheatUnlockOffer(int offerId) override;
  std::int64_t CheatShowOfferForSeconds() const override { return showSeconds_; }
  void SetCheatShowOfferForSeconds(std::int64_t seconds) override;
  std::int64_t CheatHideOfferForSeconds() const override { return hideSeconds_; }
  void SetCheatHideOfferForSeconds(std::int64_t seconds) override;

  // The super manager of an offer; 0, with an error in the log, for an id that the catalogue lacks.
  int SuperManagerId(int offerId) const;

 private:
  std::int64_t CycleSeconds() const { return showSeconds_ + hideSeconds_; }
  DateTime CycleStart() const;
  std::int64_t SecondsSinceStart() const;
  std::int64_t SecondsIntoCycle() const;
  bool OwnsSuperManagerOf(int offerId) const;
  std::vector<int> Candidates() const;
  int CreateNewOffer();
  void InitializeCountdownTimer();
  void UpdateOffer();
  void OnUnlockConfirmed(const SuperManagerUnlockConfirmedEvent& confirmed);

  IapSavegame& record_;
  const SuperManagerOfferGoods& goods_;
  const ISuperManagerData& superManagers_;
  IOfferDataService& offers_;
  IOfferModelNotificationPersistence& notificationPersistence_;
  ReactiveProperty<int> currentOffer_{0};
  std::int64_t showSeconds_;
  std::int64_t hideSeconds_;
  bool showCycle_ = false;
  CountdownTimer countdown_;
};

// One super manager offer: purchasable while it is the chooser's current offer, the super manager offers are
// unlocked, the player lacks its super manager and the store sells it. It counts down the chooser's phase while it
// shows. It counts as owned once bought, and once its super manager is hired with gems: then it sells nothing more.
class SuperManagerOfferModel final : public IapOfferModel, public ITimeLimitedOffer {
 public:
  LW_INJECT(SuperManagerOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                   const SuperManagerOfferGoods& goods, IapSavegame& record, ITutorialModel& tutorial,
                                   IDisposer& disposer, ISuperManagerOfferChooser& chooser, int offerId));

  int SuperManagerId() const { return superManagerId_; }
  bool IsOwned() const override;
  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return remainingSeconds_; }
  // A paid purchase is granted even when the offer was bought before, and logged.
  void Buy(const std::string& transactionId) override;

 private:
  bool IsOfferAvailable() const;

  const SuperManagerOfferGoods& goods_;
  ITutorialModel& tutorial_;
  ISuperManagerOfferChooser& chooser_;
  int superManagerId_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReactiveProperty<bool> isActive_;
  ReadOnlyProperty<std::int64_t> remainingSeconds_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// A pre-sale's countdown to the regular sale of its super manager, kept in the super manager's sale record while the
// game runs, and the moments at which the pre-sale reads its times again.
class SuperManagerRegularSaleClock {
 public:
  LW_INJECT(SuperManagerRegularSaleClock(IIapService& store, IDispatcher& dispatcher,
                                         ISuperManagerSalePoolPersistence& sales, IDisposer& disposer,
                                         int superManagerId));

  // Takes the backend's start only while the store is up: what it says then is current.
  void Update(std::optional<DateTime> regularSaleStart, DateTime localNow);
  // Counts on from the seconds left in the sale record.
  void StartFromSavegame();
  // The countdown ran out, the store came up after the start, or the game came back from a pause.
  Observable<Unit> Changed() const;

 private:
  IIapService& store_;
  IDispatcher& dispatcher_;
  ISuperManagerSalePoolPersistence& sales_;
  ICustomLifecycle& writeBack_;
  int superManagerId_;
  Subject<Unit> ended_;
  CountdownTimer timer_;
};

// A new super manager sold for money before it can be hired with gems. The backend announces the sale's window and
// the start of the regular sale as a time-limited offer; until that start the model keeps the seconds left in the
// super manager's sale record, counting them down while the game runs. From the start on the super manager is among
// those that can be hired. Like the offer, it counts as owned once bought or once its super manager is hired.
class SuperManagerPreSaleOfferModel final : public AbstractTimeLimitedOfferModel, public ISuperManagerPreSaleOffer {
 public:
  LW_INJECT(SuperManagerPreSaleOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                          const SuperManagerOfferGoods& goods, IapSavegame& record,
                                          ITutorialModel& tutorial, IDisposer& disposer,
                                          ITimeLimitedOffersBackend& backend,
                                          Factory<SuperManagerRegularSaleClock(int)> clocks, int offerId));

  int SuperManagerId() const override { return superManagerId_; }
  bool IsOwned() const override;
  ReadOnlyProperty<bool> Purchasable() const override { return IsPurchasable(); }
  int OfferId() const override { return Id(); }
  // A paid purchase is granted even when the offer was bought before, and logged.
  void Buy(const std::string& transactionId) override;

 private:
  bool OfferAvailable() const override;
  void UpdateState() override;

  const SuperManagerOfferGoods& goods_;
  ITutorialModel& tutorial_;
  int superManagerId_;
  SuperManagerRegularSaleClock& regularSale_;
};

// Makes the super manager offers and the pre-sale offers of the catalogue and adds them to the pool of the game level,
// which owns them.
class SuperManagerOffers {
 public:
  LW_INJECT(SuperManagerOffers(IIapData& catalogue, IIapOfferModelPoolUpdater& pool,
                               Factory<SuperManagerOfferModel(int)> offers,
                               Factory<SuperManagerPreSaleOfferModel(int)> preSales));
};

class IEventBus;
class ISuperManagerData;
class ISuperManagerPoolModel;

// The shop's view of the super managers: the pool says who is hired, the data their names and terms.
class SoldSuperManagers final : public Implements<ISoldSuperManagers> {
 public:
  LW_INJECT(SoldSuperManagers(ISuperManagerPoolModel& pool, const ISuperManagerData& data, IEventBus& bus))
      : pool_(pool), data_(data), bus_(bus) {}

  bool Owns(int superManagerId) const override;
  Observable<Unit> OwnedChanged() const override;
  Observable<std::int64_t> RentalSecondsLeft(int superManagerId) const override;
  Observable<int> RentalEnded() const override;
  std::string NameTerm(int superManagerId) const override;
  bool IsRentable(int superManagerId) const override;
  std::optional<int> GrantedBy(const IConsumable* item) const override;

 private:
  ISuperManagerPoolModel& pool_;
  const ISuperManagerData& data_;
  IEventBus& bus_;
};

}  // namespace lw
