#pragma once

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"
#include "shop/shop_interfaces.h"

namespace lw {

// The store's state for the game level: Initializing while the store is not ready, Timeout once that has lasted 15 s,
// Initialized whenever it is ready. It also receives the level's purchases.
class IapModel final : public Implements<AbstractModel, IIapModel> {
 public:
  static constexpr double InitTimeoutSeconds = 15;

  LW_INJECT(IapModel(IIapService& iapService, IPurchaseReceiverRegistry& registry, IPurchaseReceiver& receiver));

  ReadOnlyProperty<lw::IapState> State() const override { return state_; }
  ReadOnlyProperty<bool> IsInitialized() const override { return isInitialized_; }
  void LoadIap() override;
  lw::IapMetaData GetMetaData(const IIapOffer& offer) const override;

 private:
  IIapService& iapService_;
  ReactiveProperty<lw::IapState> state_{IapState::None};
  ReactiveProperty<bool> isInitialized_{false};
  SerialDisposable loading_;
  SerialDisposable timeout_;
};

}  // namespace lw
