#pragma once

#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "shop/store.h"

namespace lw {

class GrantedPurchases;
class IEventBus;
class ILogger;
class IRemoteOfferDataService;
class ISavegameSaving;
class IStore;
struct IapOfferConfig;

// The purchase hand-off over the store. An approved purchase goes to the receiver of the game level; it is finished in
// the store only once the receiver has granted it, or found it granted already, and a save of the savegame that holds
// the grant has succeeded: right after the grant, or, where that save fails (a full disk), the first later one that
// writes the savegame whole again. Before the store hears of it, it is noted among the granted purchases, which outlast
// a savegame whose record of them is lost. One that cannot be granted now (no game level, no offer, an item that
// throws) stays unfinished and comes again after the next game build; so does one whose grant no save has held before a
// restart. One that the receiver refuses, for a one-time product owned already, is refunded at once: nothing was
// granted. Besides the catalogue's products it sells those of offers that messages describe, under the store ids that
// the offer config allows them.
class IapService final : public Implements<IIapService, IPurchaseReceiverRegistry> {
 public:
  LW_INJECT(IapService(IStore& store, IIapData& catalogue, const IapOfferConfig& offers,
                       IRemoteOfferDataService& remote, ISavegameSaving& saving, GrantedPurchases& granted,
                       IEventBus& bus, ILogger& logger, IDisposer& disposer));

  // Starts the store with every product of the catalogue.
  void Start();

  ReadOnlyProperty<bool> Initialized() const override { return initialized_; }
  lw::IapMetaData GetIapMetaData(const std::string& storeId) const override;
  const lw::IapProduct& GetIapProduct(int id) const override;
  std::vector<lw::IapProduct> GetAllIapProductsOfType(lw::IapType type) const override;
  void PurchaseProduct(const IIapOffer& offer) override;
  ReadOnlyProperty<std::vector<std::string>> AwaitingApproval() const override { return awaitingApproval_; }

  void SetReceiver(IDisposer& owner, IPurchaseReceiver& receiver) override;

 private:
  void OnStoreEvent(const StoreEvent& event);
  void Deliver(const StoreTransaction& transaction);
  void DeliverUnfinished();
  // Finishes a granted purchase once the savegame holds it on disk.
  void FinishWhenSaved(const std::string& transactionId);
  // After failed saves, delivers again what waited for a save that holds it.
  void FinishSaved();
  void Fail(const lw::IapProduct& product, StorePurchaseFailure reason, const std::string& transactionId);
  void FollowPending();
  const lw::IapProduct* FindByStoreId(const std::string& storeId) const;

  IStore& store_;
  const IapOfferConfig& offers_;
  IRemoteOfferDataService& remote_;
  ISavegameSaving& saving_;
  GrantedPurchases& granted_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  std::vector<lw::IapProduct> products_;
  ReactiveProperty<bool> initialized_{false};
  ReactiveProperty<std::vector<std::string>> awaitingApproval_;
  IPurchaseReceiver* receiver_ = nullptr;
  // Granted, in the savegame in memory alone.
  std::vector<std::string> unsaved_;
};

}  // namespace lw
