#pragma once

#include <cstdint>
#include <optional>

#include "backend/features/time_limited_offers.h"
#include "shop/offers/iap_offer_model.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class ICustomLifecycle;
class ILogger;

// The base of the offers that the backend sells in windows. It follows the backend's entry of its store id, counts
// the stock that is left of it, and counts down to the window's start and to its end. A kind says when it is available
// (OfferAvailable) and what it does when the times change (UpdateState), and calls Start once it is built.
class AbstractTimeLimitedOfferModel : public IapOfferModel, public ITimeLimitedOffer, public ILimitedStockOffer {
 public:
  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return alreadyBought_; }
  void Buy(const std::string& transactionId) override;

  // Until the end of the window; 0 outside it.
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return endTimer_.TimeLeftSeconds(); }
  // More than one in the window.
  bool HasStock() const override { return data_ && data_->AvailableStock > 1; }
  ReadOnlyProperty<std::int64_t> CurrentStock() const override { return currentStock_; }
  std::int64_t AvailableStock() const override { return data_ ? data_->AvailableStock : 1; }

 protected:
  AbstractTimeLimitedOfferModel(const OfferListings& listings, OfferPurchases& purchases, IapSavegame& record,
                                IDisposer& disposer, ITimeLimitedOffersBackend& backend, int offerId);

  virtual bool OfferAvailable() const = 0;
  virtual void UpdateState() = 0;

  // Follows the stock and the backend's list from here on, and takes the current entry.
  void Start();
  // The backend's entry; none while it lists none for this store id.
  const std::optional<TimeLimitedOfferData>& Data() const { return data_; }
  bool IsInDateRange() const;
  bool AllStocksBought() const;
  void UpdateOfferEndTimer(DateTime localNow);
  void UpdateOfferStartTimer(DateTime localNow);

 private:
  void UpdateOfferData();
  void UpdateStocks();
  void UpdateActive() { active_.Set(OfferAvailable()); }

  IapSavegame& record_;
  IDisposer& disposer_;
  ITimeLimitedOffersBackend& backend_;
  std::optional<TimeLimitedOfferData> data_;
  ReactiveProperty<std::int64_t> currentStock_;
  ReactiveProperty<bool> alreadyBought_;
  ReactiveProperty<bool> active_;
  ReadOnlyProperty<bool> isPurchasable_;
  CountdownTimer startTimer_;
  CountdownTimer endTimer_;
};

// An offer of the catalogue's time-limited kind, sold in its backend window from the time-limited offers' tier (or
// the gold mine) on. An entry that asks for it opens its panel once at start-up. A segmented offer that was shown so
// is offered once more in each game level, as a last chance, while the backend lists it and it can be bought.
class TimeLimitedOfferModel final : public AbstractTimeLimitedOfferModel {
 public:
  LW_INJECT(TimeLimitedOfferModel(const OfferListings& listings, OfferPurchases& purchases, IIapService& store,
                                  IOfferDataService& offers, IapSavegame& record, ITutorialModel& tutorial,
                                  IPanelQueueService& queue, IDispatcher& dispatcher, IEventBus& bus,
                                  IDisposer& disposer, ITimeLimitedOffersBackend& backend, ILogger& logger,
                                  int offerId));

  // A paid purchase is granted even when the offer is sold out, and logged.
  void Buy(const std::string& transactionId) override;

 private:
  bool OfferAvailable() const override;
  void UpdateState() override;
  bool WasShownAtStartUp() const;
  bool IsSegmentedTimeLimited() const;
  void SetupStartUpInterstitial();
  void SetupLastChance();
  // Once the store is ready, at the queue's next turn.
  void OpenOfferAsLastChance();
  void OpenOfferInterstitially();

  IIapService& store_;
  IOfferDataService& offers_;
  IapSavegame& record_;
  ITutorialModel& tutorial_;
  IPanelQueueService& queue_;
  IEventBus& bus_;
  ILogger& logger_;
  ICustomLifecycle& startUp_;
  ICustomLifecycle& lastChance_;
};

}  // namespace lw
