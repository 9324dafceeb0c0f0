#pragma once

#include <memory>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "shop/offers/iap_offer_model.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class ICustomLifecycle;
class IDispatcher;
class IIapOfferModelProvider;
class OfferPanelTurns;
class ITutorialModel;
class ScheduledOfferModel;
class ShopCategoryConfig;
class StarterPackageOfferModel;
class IInterstitialOfferInteractionModel;
class ILogger;
class IRemoteCustomAttributeModel;
class ISoldSuperManagers;
class RemoteOfferDataService;
struct RemoteOfferSavegame;

// What a message says of its offer besides the content: when it ends, and how its panel opens by itself.
struct RemoteOfferTerms {
  DateTime EndUtc;
  bool ShowAsPopup = false;
  bool IsFullscreen = false;
};

// An offer that a message described: on sale until its end, once, from the time-limited offers' tier (or the gold
// mine) on, and while the player has none of the super managers that it brings. With ShowAsPopup it opens its panel
// by itself, once per received offer.
class RemoteOfferModel final : public IapOfferModel, public ITimeLimitedOffer, public IRemoteOfferModel {
 public:
  LW_INJECT(RemoteOfferModel(const OfferListings& listings, OfferPurchases& purchases, IOfferDataService& offers,
                             IConsumableItemModelPool& items, IapSavegame& record, ITutorialModel& tutorial,
                             OfferPanelTurns& panels, IDispatcher& dispatcher, IDisposer& disposer,
                             IInterstitialOfferInteractionModel* interactions,
                             IRemoteCustomAttributeModel* customAttributes, ISoldSuperManagers& superManagers,
                             lw::IapProduct product, std::vector<IapPackageLine> packages, RemoteOfferTerms terms));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return endTimer_.TimeLeftSeconds(); }
  void Buy(const std::string& transactionId) override;
  bool ShowAsPopup() const override { return terms_.ShowAsPopup; }
  bool IsFullscreen() const override { return terms_.IsFullscreen; }

  void Update(lw::IapProduct product, std::vector<IapPackageLine> packages, RemoteOfferTerms terms);

 private:
  void UpdateTimer();
  void ArmPopup();
  // None of its items is a super manager that the player has.
  bool AllConsumablesPurchasable() const;

  IOfferDataService& offers_;
  IConsumableItemModelPool& items_;
  IapSavegame& record_;
  OfferPanelTurns& panels_;
  IInterstitialOfferInteractionModel* interactions_;
  IRemoteCustomAttributeModel* customAttributes_;
  ISoldSuperManagers& superManagers_;
  RemoteOfferTerms terms_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReactiveProperty<bool> allConsumablesPurchasable_;
  CountdownTimer endTimer_;
  ReadOnlyProperty<bool> isPurchasable_;
  ICustomLifecycle& popup_;
};

// Turns the offers that messages describe into offer models of the game level, and keeps a savegame record of each,
// so that it comes back after a restart: a plain remote offer until its end (its record goes at the first game level
// after it), a scheduled offer or starter package for good. The level owns the models. A record that cannot make a
// model (a scheduled offer without a schedule) is skipped; an offer with an item that this game does not know is
// dropped.
class RemoteOfferCreationModel {
 public:
  using RemoteOffers = Factory<RemoteOfferModel(lw::IapProduct, std::vector<IapPackageLine>, RemoteOfferTerms)>;
  using ScheduledOffers = Factory<ScheduledOfferModel(lw::IapProduct, std::vector<IapPackageLine>)>;
  using StarterPackages = Factory<StarterPackageOfferModel(lw::IapProduct, std::vector<IapPackageLine>)>;

  LW_INJECT(RemoteOfferCreationModel(RemoteOfferDataService& data, IIapOfferModelProvider& pool,
                                     IIapOfferModelPoolUpdater& updater, IapSavegame& record,
                                     IConsumableItemModelPool& items, IOfferModelNotificationPersistence& seenOffers,
                                     RemoteOffers remoteOffers, ScheduledOffers scheduledOffers,
                                     StarterPackages starterPackages, ShopCategoryConfig& categories, ILogger& logger,
                                     IDisposer& disposer));

 private:
  void CreateOrUpdate(int offerId);
  RemoteOfferSavegame& UpdateRemoteOfferSavegame(int offerId, DateTime endUtc);
  bool HasExpired(const RemoteOfferSavegame& record) const;
  // A message may put its offer in a category that the shop has no section for; the offer then gets a section of its
  // own, above the others, with its name and countdown, for as long as it is kept. The shop shows it from the next
  // mine on, or at once when the offer was kept from before.
  void PlaceInShop(int offerId);
  void RemoveFromShop(int offerId);

  RemoteOfferDataService& data_;
  IIapOfferModelProvider& pool_;
  IIapOfferModelPoolUpdater& updater_;
  IapSavegame& record_;
  IConsumableItemModelPool& items_;
  IOfferModelNotificationPersistence& seenOffers_;
  RemoteOffers remoteOffers_;
  ScheduledOffers scheduledOffers_;
  StarterPackages starterPackages_;
  ShopCategoryConfig& categories_;
  ILogger& logger_;
};

}  // namespace lw
