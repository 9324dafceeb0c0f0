#pragma once

#include "engine/container/inject.h"
#include "shop/shop_interfaces.h"

namespace lw {

struct IapSavegame;

// The savegame's record of purchases, for the savegame level. The doublers count as bought while their ids, of either
// sign, are among the bought offers.
class IapSavegamePersistence final : public Implements<IIapSavegamePersistence> {
 public:
  LW_INJECT(IapSavegamePersistence(IapSavegame& record));

  ReadOnlyProperty<bool> IsDoubleIdleOfferBought() const override { return doubleIdle_; }
  ReadOnlyProperty<bool> IsDoubleCashOfferBought() const override { return doubleCash_; }
  void SetDoubleIdleOfferBought(bool value) override { SetBought(DoubleIdleOfferId, value); }
  void SetDoubleCashOfferBought(bool value) override { SetBought(DoubleCashOfferId, value); }
  ReadOnlyProperty<bool> HasBoughtAnything() const override { return hasBoughtAnything_; }

  // For the offers that write the record themselves.
  void Refresh();

 private:
  void SetBought(int offerId, bool value);

  IapSavegame& record_;
  ReactiveProperty<bool> doubleIdle_;
  ReactiveProperty<bool> doubleCash_;
  ReactiveProperty<bool> hasBoughtAnything_;
};

// The seen offers of the savegame's record, for the savegame level: the record's list and a collection that starts as
// its copy change together. Removing an id takes every entry of its absolute value, so that a list written with
// either sign, or twice, lets the dot show again.
class OfferModelNotificationPersistence final : public Implements<IOfferModelNotificationPersistence> {
 public:
  LW_INJECT(OfferModelNotificationPersistence(IapSavegame& record));

  ReadOnlyCollection<int> VisualizedOffers() const override { return visualized_; }
  void AddOffer(int iapId) override;
  void Remove(int iapId) override;
  void RemoveAll(const std::vector<int>& offerIds) override;

 private:
  IapSavegame& record_;
  ReactiveCollection<int> visualized_;
};

}  // namespace lw
