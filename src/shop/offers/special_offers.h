#pragma once

#include <cstdint>
#include <memory>

#include "engine/container/inject.h"
#include "shop/offers/iap_offer_model.h"
#include "shop/offers/trigger_kinds.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class Container;
class ICurrentProductionBoostProvider;
class IDispatcher;
class OfferPanelTurns;
class ISkillTutorialModel;
class ICustomLifecycle;
class IMysteryRewardConfig;
class IStarterPackageInterstitialAbTest;
struct MysteryRewardUnlockedEvent;
struct ScheduledOfferImpression;
struct ScheduledOfferData;
struct ShortTermOfferData;

// What the starter package's repeating prompt follows: the player test that switches it on, and the moments at which
// it may ask for its turn, each close of a mine area's info panel (which the wiring knows).
struct StarterPackagePrompt {
  IStarterPackageInterstitialAbTest& Test;
  Observable<Unit> InfoPanelClosed;
};

// The one-time offer for new players. A barrier opened in the unprestiged first mine, with between
// TierToShowStarterPackage and MaxTierToShowStarterPackage shafts, activates it and opens its panel; it is then on sale
// for StarterPackageDuration seconds of the local clock. When they have run out unbought it is offered once more, as a
// last chance, at the panel queue's next turn; closing that panel ends it for good. Activating it again never restarts
// the sale. While the player test says so, its panel also opens by itself while it is on sale: at the first turn after
// a mine area's info panel has closed, and again so after each pause of the test's minutes.
class StarterPackageOfferModel final : public IapOfferModel,
                                       public ITimeLimitedOffer,
                                       public ICheatStarterPackageModel {
 public:
  LW_INJECT(StarterPackageOfferModel(const OfferListings& listings, OfferPurchases& purchases,
                                     const IapOfferConfig& config, IapSavegame& record, ITutorialModel& tutorial,
                                     OfferPanelTurns& panels, IDispatcher& dispatcher, IEventBus& bus,
                                     IDisposer& disposer, const StarterPackagePrompt& prompt, lw::IapProduct product,
                                     std::vector<IapPackageLine> packages));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return endTimer_.TimeLeftSeconds(); }
  void Buy(const std::string& transactionId) override;

  // A message's new content.
  void Update(lw::IapProduct product, std::vector<IapPackageLine> packages) { UpdateOfferContent(product, packages); }
  void Initialize() override { InitializeTimer(); }
  // Its sale has run out unbought, and its last chance is still to come: its panel says so.
  bool ShouldShowLastChance() const;

 private:
  std::int64_t RemainingDuration() const;
  bool IsActive() const;
  bool IsFirstMineUnprestiged() const;
  bool ShouldActivateStarterPackage() const;
  void ActivateOffer();
  void InitializeTimer();
  void ScheduleLastChanceInterstitial();
  void OpenLastChanceInterstitial();
  void OpenPanelByItself();
  void SetupInterstitialAbTest();
  void SetupRepeatingInterstitial();
  void ScheduleInterstitialTrigger();
  void ScheduleDelayForNextInterstitialTrigger();
  void StopRepeatingInterstitial();

  const IapOfferConfig& config_;
  IapSavegame& record_;
  ITutorialModel& tutorial_;
  OfferPanelTurns& panels_;
  IDispatcher& dispatcher_;
  IEventBus& bus_;
  IDisposer& disposer_;
  const StarterPackagePrompt& prompt_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReactiveProperty<bool> active_;
  CountdownTimer endTimer_;
  ReadOnlyProperty<bool> expired_;
  ReadOnlyProperty<bool> isPurchasable_;
  ICustomLifecycle& lastChance_;
  ICustomLifecycle& repeatingPrompt_;
};

// A weekly offer. The first look on its local weekday notes an impression; from it the offer is on sale for its
// duration, once. A day later the impression is dropped, so that it comes again the next week; so is one that lies
// ahead of now, after the clock went back, and a window never lasts longer than its duration from now. It is sold
// only once the gold mine is open.
class ScheduledOfferModel final : public IapOfferModel, public ITimeLimitedOffer {
 public:
  // Every day counts as every offer's weekday, for the developer tools.
  static bool& SimulateCorrectDayOfWeek();

  // Throws ContentError for an offer without a schedule.
  LW_INJECT(ScheduledOfferModel(const OfferListings& listings, OfferPurchases& purchases, const IapOfferConfig& config,
                                IapSavegame& record, IOfferModelNotificationPersistence& seenOffers,
                                ITutorialModel& tutorial, const ISkillTutorialModel& skillTutorial,
                                IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer, lw::IapProduct product,
                                std::vector<IapPackageLine> packages));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return endTimer_.TimeLeftSeconds(); }
  void Buy(const std::string& transactionId) override;

  void Update(lw::IapProduct product, std::vector<IapPackageLine> packages) { UpdateOfferContent(product, packages); }

 private:
  ScheduledOfferImpression* LastImpression() const;
  bool IsCorrectDayOfTheWeek(DateTime localDate) const;
  bool LastImpressionStillActive(const ScheduledOfferImpression& impression) const;
  DateTime OfferEndTime(const ScheduledOfferImpression& impression) const;
  bool IsActive() const;
  DateTime OfferStartTime() const;
  void Refresh();
  void RemoveOutdatedImpressions();
  void AddImpressionIfNecessary();
  void UpdateState();
  void AdjustTimers();

  IapSavegame& record_;
  IOfferModelNotificationPersistence& seenOffers_;
  ITutorialModel& tutorial_;
  const ScheduledOfferData& schedule_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReactiveProperty<bool> active_;
  CountdownTimer startTimer_;
  CountdownTimer endTimer_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// An offer on sale between two local times of its record, once per player, from the starter package's tier on.
class ShortTermOfferModel final : public IapOfferModel, public ITimeLimitedOffer {
 public:
  LW_INJECT(ShortTermOfferModel(const OfferListings& listings, OfferPurchases& purchases, const IapOfferConfig& config,
                                IapSavegame& record, ITutorialModel& tutorial, IDispatcher& dispatcher,
                                IDisposer& disposer, int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return endTimer_.TimeLeftSeconds(); }
  void Buy(const std::string& transactionId) override;

 private:
  bool IsBought() const;
  bool IsActive() const;
  void UpdateState();

  IapSavegame& record_;
  ITutorialModel& tutorial_;
  const ShortTermOfferData& window_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReactiveProperty<bool> active_;
  CountdownTimer endTimer_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// An offer that sells once, optionally only after another offer (its settings' CanBePurchasedAfterOfferId) has been
// bought. The catalogue's chest offers are of this kind, and a feature may make its own offers of it. The stored list
// of bought offers keeps it sold across runs.
class SinglePurchaseOfferModel final : public IapOfferModel {
 public:
  LW_INJECT(SinglePurchaseOfferModel(const OfferListings& listings, OfferPurchases& purchases, IapSavegame& record,
                                     IEventBus& bus, IDisposer& disposer, int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  void Buy(const std::string& transactionId) override;

 private:
  bool IsOfferActive() const;

  IapSavegame& record_;
  int requiredOfferId_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReactiveProperty<bool> active_;
  ReadOnlyProperty<bool> isPurchasable_;
};

// Fires once when the summed factor of the active boost items falls from above 0 to 0. A total of 0 when it is made
// must first rise.
class BoostOfferTriggerStrategy final : public ITriggerStrategy {
 public:
  explicit BoostOfferTriggerStrategy(ICurrentProductionBoostProvider& boosts);
  Observable<Unit> Trigger() const override { return trigger_; }

 private:
  Observable<Unit> trigger_;
};

// Fires once, at the opening of a mystery reward of a ticket kind that the offer counts, when the mystery rewards of
// one of its kinds have been opened at least as often as it requires of that kind (counted over the whole savegame).
// Openings while the inventory tutorial runs do not fire it.
class MysteryRewardOfferTriggerStrategy final : public ITriggerStrategy {
 public:
  MysteryRewardOfferTriggerStrategy(int offerId, const ITutorialModel& tutorial, const IapSavegame& record,
                                    const IMysteryRewardConfig& mysteryRewards, const IIapOfferConfig& config,
                                    IEventBus& bus);
  Observable<Unit> Trigger() const override { return trigger_; }

 private:
  bool Accepts(const MysteryRewardUnlockedEvent& event) const;
  bool HasUsedEnough(lw::MysteryRewardTicketType type) const;

  int offerId_;
  const ITutorialModel& tutorial_;
  const IapSavegame& record_;
  const IMysteryRewardConfig& mysteryRewards_;
  const IIapOfferConfig& config_;
  Observable<Unit> trigger_;
};

// Makes the strategy of a trigger offer's kind. Throws ArgumentOutOfRangeError for a kind that this game does not arm.
class TriggerStrategyFactory final : public Implements<ITriggerStrategyFactory> {
 public:
  LW_INJECT(TriggerStrategyFactory(const IapOfferConfig& config, ICurrentProductionBoostProvider& boosts,
                                   ITutorialModel& tutorial, IapSavegame& record,
                                   const IMysteryRewardConfig& mysteryRewards, const OfferTriggerKinds& kinds,
                                   Container& game, IEventBus& bus))
      : config_(config),
        boosts_(boosts),
        tutorial_(tutorial),
        record_(record),
        mysteryRewards_(mysteryRewards),
        kinds_(kinds),
        game_(game),
        bus_(bus) {}

  std::unique_ptr<ITriggerStrategy> CreateOfferTriggerStrategy(int offerId) const override;

 private:
  const IapOfferConfig& config_;
  ICurrentProductionBoostProvider& boosts_;
  ITutorialModel& tutorial_;
  IapSavegame& record_;
  const IMysteryRewardConfig& mysteryRewards_;
  const OfferTriggerKinds& kinds_;
  Container& game_;
  IEventBus& bus_;
};

// A money offer that waits for a moment of play. When its strategy fires, the moment is stored, the offer sells for
// its duration from then on, and its panel opens once. The stored moment keeps it from firing again in this savegame;
// later game levels only resume its countdown.
class TriggerOfferModel final : public IapOfferModel, public ITimeLimitedOffer {
 public:
  LW_INJECT(TriggerOfferModel(const OfferListings& listings, OfferPurchases& purchases, const IapOfferConfig& config,
                              IapSavegame& record, IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer,
                              const ITriggerStrategyFactory& strategies, int offerId));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return activeTimer_.TimeLeftSeconds(); }
  void Buy(const std::string& transactionId) override;

 private:
  void SetupTrigger(const ITriggerStrategyFactory& strategies);
  void StartTimerWithNewSavegame();
  void UpdateTimer();
  void TryTriggeringInterstitialPanel();
  bool HasFired() const;

  const IapOfferConfig& config_;
  IapSavegame& record_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ReactiveProperty<bool> isAlreadyBought_;
  CountdownTimer activeTimer_;
  ReadOnlyProperty<bool> isPurchasable_;
  std::unique_ptr<ITriggerStrategy> strategy_;
};

}  // namespace lw
