#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_interfaces.h"

namespace lw {

// A store that only says whether it can sell: it lists no products and starts no purchase.
struct SellingOnlyStore final : IIapService {
  ReadOnlyProperty<bool> Initialized() const override { return Ready; }
  IapMetaData GetIapMetaData(const std::string&) const override { return {}; }
  const IapProduct& GetIapProduct(int) const override { throw ArgumentOutOfRangeError("no products"); }
  std::vector<IapProduct> GetAllIapProductsOfType(IapType) const override { return {}; }
  void PurchaseProduct(const IIapOffer&) override {}
  ReadOnlyProperty<std::vector<std::string>> AwaitingApproval() const override {
    return ReadOnlyProperty<std::vector<std::string>>::Constant({});
  }
  ReactiveProperty<bool> Ready{false};
};

// The full-screen offer's door for a store that can always sell: it opens every offer it is asked for on `Bus`.
struct OpeningFullscreenOfferDoor final : IFullscreenOfferDoor {
  explicit OpeningFullscreenOfferDoor(IEventBus& bus) : Bus(bus) {}
  ReadOnlyProperty<bool> StoreReady() const override { return ReadOnlyProperty<bool>::Constant(true); }
  bool Open(int offerId) override {
    OpenByItself(offerId, OfferPanelOpeningReason::Manually);
    return true;
  }
  void OpenByItself(int offerId, OfferPanelOpeningReason reason) override {
    Bus.Publish(OpenFullscreenOfferPanelCommand{.Id = offerId, .OpenReason = reason});
  }
  // A door that the season's door reaches when it needs it.
  Lazy<IFullscreenOfferDoor> Later() {
    return Lazy<IFullscreenOfferDoor>([this]() -> IFullscreenOfferDoor& { return *this; });
  }

  IEventBus& Bus;
};

}  // namespace lw
