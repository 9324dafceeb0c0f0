#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "engine/reactive/subject.h"
#include "shop/offers/iap_offer_model.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class IDispatcher;
class IEventBus;
class ITutorialModel;
struct AppFirstStartedTime;
struct IapSavegame;
struct ProgressOfferData;

// The day's kind: progress on the first calendar day of play and every second one after it (and on days before it, as
// after a clock set back), limited on the others. The stored offset shifts that by a day; unlocking a progress offer
// on a limited day flips it, so that the day becomes a progress day at once.
class OfferCycler final : public Implements<IOfferCycler, ICheatOfferCycler> {
 public:
  LW_INJECT(OfferCycler(const AppFirstStartedTime& firstStart, IapSavegame& record, IDispatcher& dispatcher,
                        IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<lw::IapType> OfferTypeOfTheDay() const override { return offerTypeOfTheDay_; }
  void CheatForceUpdateOfferCycle() override { Evaluate(); }

 private:
  lw::IapType GetOfferTypeOfTheDay() const;
  void Evaluate() { offerTypeOfTheDay_.Set(GetOfferTypeOfTheDay()); }

  DateTime firstStart_;
  IapSavegame& record_;
  ReactiveProperty<lw::IapType> offerTypeOfTheDay_;
};

// The limited offers of a limited day: at the first look of the day one value factor is drawn among those of the
// offers that the player may see, and every limited offer of that factor is the day's set. The set is stored, so that
// a restart on the same day shows it again; buying all of it leaves none until the next limited day.
class LimitedOfferChooser final : public Implements<ILimitedOfferChooser, ICheatLimitedOfferChooser> {
 public:
  LW_INJECT(LimitedOfferChooser(IIapService& store, IOfferDataService& offers, ISegmentedOffersDataModel& segments,
                                IOfferCycler& cycler, IapSavegame& record,
                                IOfferModelNotificationPersistence& notificationPersistence, ITutorialModel& tutorial,
                                IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer));

  ReadOnlyCollection<int> CurrentOffer() const override { return currentOffer_; }
  ReadOnlyProperty<bool> IsLimitedOffersActive() const override { return isLimitedOffersActive_; }

  int CheatLimitedOfferValueFactor() const override { return cheatValueFactor_; }
  void SetCheatLimitedOfferValueFactor(int valueFactor) override { cheatValueFactor_ = valueFactor; }
  void CheatUpdateOffers() override { UpdateOffers(true); }

 private:
  void UpdateOffers(bool force);
  std::vector<int> ChooseIapIds(bool force);
  std::vector<int> CurrentIds() const;
  bool HasActiveOffers() const;
  bool SameOfferCycle() const;
  bool CanBuyOffer() const;
  bool AllOffersBoughtToday() const;
  std::optional<int> GetRandomValueFactor() const;
  std::vector<int> SelectIapIdsByValueFactor(int valueFactor);
  void ClearDismissedNotifications();
  void PublishImpressions();

  IOfferDataService& offers_;
  ISegmentedOffersDataModel& segments_;
  IOfferCycler& cycler_;
  IapSavegame& record_;
  IOfferModelNotificationPersistence& notificationPersistence_;
  ITutorialModel& tutorial_;
  IEventBus& bus_;
  std::vector<lw::IapProduct> products_;
  ReactiveCollection<int> currentOffer_;
  ReactiveProperty<bool> isLimitedOffersActive_{false};
  int cheatValueFactor_ = 2;
};

// One limited offer: purchasable while it belongs to the day's set, until local midnight. One that is not in the set
// reads as bought.
class LimitedOfferModel final : public IapOfferModel, public ITimeLimitedOffer {
 public:
  LW_INJECT(LimitedOfferModel(const OfferListings& listings, OfferPurchases& purchases, ILimitedOfferChooser& chooser,
                              ITutorialModel& tutorial, IapSavegame& record, IDispatcher& dispatcher,
                              IDisposer& disposer, int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return timer_.TimeLeftSeconds(); }
  void Buy(const std::string& transactionId) override;

 private:
  bool IsLimitedOfferPurchasable() const;
  void AdjustTimer();

  ILimitedOfferChooser& chooser_;
  ITutorialModel& tutorial_;
  IapSavegame& record_;
  ReactiveProperty<bool> isAlreadyBought_{false};
  ReactiveProperty<bool> active_;
  CountdownTimer timer_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// The progress offer of a progress day: of the offers whose mine has come far enough (3 shafts in the first mine, 2
// elsewhere, or a prestige), the unbought one of the most advanced mine. Creating the shaft TierToShowOtherOffers in an
// unprestiged mine that has progress offers, or opening one of its barriers, unlocks it, with its panel.
class ProgressOfferChooser final : public Implements<IProgressOfferChooser> {
 public:
  LW_INJECT(ProgressOfferChooser(IIapService& store, IOfferDataService& offers, const IapOfferConfig& config,
                                 IOfferCycler& cycler, IapSavegame& record,
                                 IOfferModelNotificationPersistence& notificationPersistence, ITutorialModel& tutorial,
                                 IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<std::optional<int>> CurrentOffer() const override { return currentOffer_; }
  Observable<Unit> OnOfferUnlocked() const override { return onOfferUnlocked_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return endOfDay_.TimeLeftSeconds(); }

 private:
  struct Unlock {
    int OfferId;
    int MineId;
  };

  std::optional<int> ChooseNewProgressOffer();
  bool IsMineConditionSatisfied(int mineId) const;
  bool CurrentMineHasProgressOffers() const;
  bool IsCurrentMineUnprestiged() const;
  void UnlockOffer();
  void StartEndOfDayCountdown();

  IIapService& store_;
  IOfferCycler& cycler_;
  IapSavegame& record_;
  IOfferModelNotificationPersistence& notificationPersistence_;
  ITutorialModel& tutorial_;
  IEventBus& bus_;
  const ProgressOfferData& data_;
  std::vector<Unlock> unlocks_;
  ReactiveProperty<std::optional<int>> currentOffer_;
  Subject<> onOfferUnlocked_;
  CountdownTimer endOfDay_;
};

// One progress offer: purchasable while it is the chooser's, and not bought. Its panel opens when it has just been
// unlocked in the open mine.
class ProgressOfferModel final : public IapOfferModel, public ITimeLimitedOffer {
 public:
  LW_INJECT(ProgressOfferModel(const OfferListings& listings, OfferPurchases& purchases, IProgressOfferChooser& chooser,
                               IEventBus& bus, IDisposer& disposer, int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return chooser_.RemainingSeconds(); }
  void Buy(const std::string& transactionId) override;

 private:
  IProgressOfferChooser& chooser_;
  IEventBus& bus_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReadOnlyProperty<bool> isPurchasable_;
};

}  // namespace lw
