#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "shop/offers/iap_offer_model.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class ICustomLifecycle;
class IIapOfferModelProvider;
class IInterstitialOfferInteractionModel;
class ILogger;
class IRemoteCustomAttributeModel;
class ISoldSuperManagers;
class RemoteOfferDataService;
struct RemoteOfferSavegame;
struct StarterPackagePrompt;

// An offer that a message described: on sale until its end, once, from the time-limited offers' tier (or the gold
// mine) on, and while the player has none of the super managers that it brings. With ShowAsPopup it opens its panel
// by itself, once per received offer.
class RemoteOfferModel final : public IapOfferModel, public ITimeLimitedOffer, public IRemoteOfferModel {
 public:
  RemoteOfferModel(const OfferModelServices& with, ISoldSuperManagers& superManagers, lw::IapProduct product,
                   std::vector<IapPackageLine> packages, DateTime endUtc, bool showAsPopup, bool isFullscreen);

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return isAlreadyBought_; }
  ReadOnlyProperty<std::int64_t> RemainingSeconds() const override { return endTimer_.TimeLeftSeconds(); }
  void Buy(const std::string& transactionId) override;
  bool ShowAsPopup() const override { return showAsPopup_; }
  bool IsFullscreen() const override { return isFullscreen_; }

  void Update(lw::IapProduct product, std::vector<IapPackageLine> packages, DateTime endUtc, bool showAsPopup,
              bool isFullscreen);

 private:
  void UpdateTimer();
  void ArmPopup();
  // None of its items is a super manager that the player has.
  bool AllConsumablesPurchasable() const;

  ISoldSuperManagers& superManagers_;
  DateTime endUtc_;
  bool showAsPopup_;
  bool isFullscreen_;
  ReactiveProperty<bool> isAlreadyBought_;
  ReactiveProperty<bool> allConsumablesPurchasable_;
  CountdownTimer endTimer_;
  ReadOnlyProperty<bool> isPurchasable_;
  ICustomLifecycle& popup_;
};

// Turns the offers that messages describe into offer models of the game level, and keeps a savegame record of each,
// so that it comes back after a restart: a plain remote offer until its end (its record goes at the first game level
// after it), a scheduled offer or starter package for good. A record that cannot make a model (a scheduled offer
// without a schedule) is skipped; an offer with an item that this game does not know is dropped.
class RemoteOfferCreationModel {
 public:
  LW_INJECT(RemoteOfferCreationModel(const OfferModelServices& with, const StarterPackagePrompt& prompt,
                                     RemoteOfferDataService& data, IIapOfferModelProvider& pool,
                                     IIapOfferModelPoolUpdater& updater, ISoldSuperManagers& superManagers,
                                     ILogger& logger));

 private:
  void CreateOrUpdate(int offerId);
  RemoteOfferSavegame& UpdateRemoteOfferSavegame(int offerId, DateTime endUtc);
  bool HasExpired(const RemoteOfferSavegame& record) const;

  const OfferModelServices& with_;
  const StarterPackagePrompt& prompt_;
  RemoteOfferDataService& data_;
  IIapOfferModelProvider& pool_;
  IIapOfferModelPoolUpdater& updater_;
  ISoldSuperManagers& superManagers_;
  ILogger& logger_;
  std::vector<std::unique_ptr<IIapOffer>> models_;
};

}  // namespace lw
