/*
 * Turns the store's ready flag into a state with a time limit, and registers the level's purchase
 * receiver under the model's own lifetime.
 */
#include "shop/iap_model.h"

#include "engine/reactive/timers.h"

namespace lw {

IapModel::IapModel(IIapService& iapService, IPurchaseReceiverRegistry& registry, IPurchaseReceiver& receiver)
    : iapService_(iapService) {
  Disposer().Add(Disposable::Of(loading_));
  Disposer().Add(Disposable::Of(timeout_));
  registry.SetReceiver(Disposer(), receiver);
  state_.Subscribe(Disposer(), [this](IapState state) { isInitialized_.Set(state == IapState::Initialized); });
  LoadIap();
}

void IapModel::LoadIap() {
  loading_.Add(iapService_.Initialized().Subscribe(Disposer(), [this](bool ready) {
    if (ready) {
      // Without this, a timer started earlier could still replace Initialized with Timeout.
      timeout_.Clear();
      return state_.Set(IapState::Initialized);
    }
    state_.Set(IapState::Initializing);
    // Timeout is not final: the subscription stays, so a store that becomes ready later still
    // moves the state to Initialized.
    timeout_.Add(After(Disposer(), InitTimeoutSeconds, [this] { state_.Set(IapState::Timeout); }));
  }));
}

lw::IapMetaData IapModel::GetMetaData(const IIapOffer& offer) const {
  return iapService_.GetIapMetaData(offer.StoreId());
}

}  // namespace lw
