#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "shop/deliveries/super_cash_delivery.h"
#include "shop/offers/iap_offer_model.h"

namespace lw {

class IInterstitialOfferInteractionModel;
class IPurchaseInteractionTrackingService;

// An offer that sells a daily delivery. The delivery grants what it contains; the offer stays purchasable while days
// remain to be collected, also when it is no longer sold, and is never "already bought", so that it can be renewed. A
// purchase adds its days to those that remain.
class DailyDeliveryOfferModel final : public IapOfferModel, public IDailyDeliveryOfferModel {
 public:
  LW_INJECT(DailyDeliveryOfferModel(int iapId, const OfferListings& listings, OfferPurchases& purchases,
                                    IConsumableItemModelPool& items, IEventBus& bus, IDisposer& disposer,
                                    Factory<SuperCashDelivery(int, std::vector<IConsumable*>)> deliveries,
                                    IPurchaseInteractionTrackingService& tracking,
                                    IInterstitialOfferInteractionModel& interstitials));

  ReadOnlyProperty<bool> IsPurchasable() const override { return isPurchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return ReadOnlyProperty<bool>::Constant(false); }
  // One that brings a super manager is owned while its days remain: it is renewed once they are over.
  bool IsOwned() const override { return IsOneTime() && hasCashToCollect_.Value(); }
  void Buy(const std::string& transactionId) override;

  ReadOnlyProperty<bool> HasCashToCollect() const override { return hasCashToCollect_; }
  ISuperCashDelivery& InspectedDelivery() const override { return delivery_; }
  ConsumablePackage FirstTimePackage() const override;
  // Every item line, in the catalogue's order.
  const std::vector<ConsumablePackage>& Contents() const { return contents_; }
  ConsumablePackage DailyPackage() const override;

  void OpenShop() override;
  void TrackFullScreenOfferOpen(bool openedWithinShop) override;
  void TrackOfferDisplayed() override;
  void TrackReminderDismissed() override;

 private:
  ConsumablePackage PackageWhere(bool daily) const;

  IEventBus& bus_;
  std::vector<ConsumablePackage> contents_;
  IPurchaseInteractionTrackingService& tracking_;
  IInterstitialOfferInteractionModel& interstitials_;
  SuperCashDelivery& delivery_;
  ReadOnlyProperty<bool> hasCashToCollect_;
  ReadOnlyProperty<bool> isPurchasable_;
};

}  // namespace lw
