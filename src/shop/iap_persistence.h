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

}  // namespace lw
