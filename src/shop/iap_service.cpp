/*
 * Carries a purchase from the buy button through the store to the level's receiver and back to the
 * store. PurchaseProduct only asks the store; approved transactions reach Deliver from a store
 * event, from the first frame of a level, or from a retry after a save. A granted one goes on to
 * FinishWhenSaved, which closes it after a successful save or parks its id in unsaved_ for
 * FinishSaved. Purchases that fail are announced through Fail. Start has to run before the store
 * can sell, since it passes the store ids on.
 */
#include "shop/iap_service.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_interfaces.h"
#include "shop/granted_purchases.h"
#include "shop/offers/offer_config.h"
#include "shop/shop_config.h"
#include "shop/store.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {

const ShopConfig::SuperCashPackageSettings& ShopConfig::Package(int iapId) const {
  const auto found = std::ranges::find(SuperCashPackages, std::abs(iapId), &SuperCashPackageSettings::ItemId);
  if (found == SuperCashPackages.end())
    throw ContentError("config/shop.json", 0, Format("no super cash package settings for {0}", iapId));
  return *found;
}

const ShopConfig::CategoryConfig& ShopConfig::Category(lw::ShopCategoryType type) const {
  // Static, so that the reference returned for a type without settings stays valid after the call.
  // Unlike a missing package, a missing category is no error.
  static const CategoryConfig none;
  const auto found = std::ranges::find(Categories, type, &CategoryConfig::ShopCategoryType);
  return found == Categories.end() ? none : *found;
}

IapService::IapService(IStore& store, IIapData& catalogue, const IapOfferConfig& offers,
                       IRemoteOfferDataService& remote, ISavegameSaving& saving, GrantedPurchases& granted,
                       IEventBus& bus, ILogger& logger, IDisposer& disposer)
    : store_(store),
      offers_(offers),
      remote_(remote),
      saving_(saving),
      granted_(granted),
      bus_(bus),
      logger_(logger),
      disposer_(disposer),
      products_(catalogue.GetIapProducts()) {
  // The pending list is read again after the event is handled, whatever its kind, so that
  // awaitingApproval_ also follows changes that the handler itself caused.
  store_.Events().Subscribe(disposer_, [this](const StoreEvent& event) {
    OnStoreEvent(event);
    FollowPending();
  });
  disposer_.OnDisposal([pending = awaitingApproval_] { pending.Dispose(); });
  // A level's initializables have run, and its saves are allowed, when its first frame comes.
  bus_.OnEvent<GameSceneInitializedEvent>().Subscribe(disposer_,
                                                      [this] { Post(disposer_, [this] { DeliverUnfinished(); }); });
  // Posted rather than run inside the event, because FinishSaved can reach SaveNow again through
  // Deliver.
  bus_.OnEvent<SavegameSavedAgainEvent>().Subscribe(disposer_, [this] { Post(disposer_, [this] { FinishSaved(); }); });
}

void IapService::Start() {
  std::vector<std::string> storeIds;
  for (const lw::IapProduct& product : products_) storeIds.push_back(product.StoreId);
  for (const std::string& storeId : offers_.Remote.OfferStoreIds) {
    // An id that the catalogue already sells, or that the config lists twice, is passed to the
    // store once.
    if (std::ranges::find(storeIds, storeId) == storeIds.end()) storeIds.push_back(storeId);
  }
  store_.Initialize(storeIds);
  FollowPending();
}

void IapService::FollowPending() {
  std::vector<std::string> storeIds;
  for (const StoreTransaction& pending : store_.PendingTransactions()) storeIds.push_back(pending.StoreId);
  // Compared first, so that an event which leaves the pending purchases as they were does not set
  // the property again.
  if (storeIds != awaitingApproval_.Value()) awaitingApproval_.Set(std::move(storeIds));
}

lw::IapMetaData IapService::GetIapMetaData(const std::string& storeId) const {
  const std::optional<StoreProduct> product = store_.Product(storeId);
  // An unknown product gives empty metadata instead of an error; Fail relies on this when it
  // announces a store id that the store does not know.
  if (!product) return {};
  return {product->LocalizedTitle, product->LocalizedPriceString, product->LocalizedPrice, product->IsoCurrencyCode};
}

const lw::IapProduct& IapService::GetIapProduct(int id) const {
  const auto found = std::ranges::find(products_, std::abs(id), &lw::IapProduct::IapId);
  if (found == products_.end()) throw KeyNotFoundError(Format("IapId {0} not found.", id));
  return *found;
}

std::vector<lw::IapProduct> IapService::GetAllIapProductsOfType(lw::IapType type) const {
  std::vector<lw::IapProduct> products;
  std::ranges::copy_if(products_, std::back_inserter(products),
                       [type](const lw::IapProduct& product) { return product.IapType == type; });
  return products;
}

// The catalogue is searched first, so its product wins over a message's offer with the same store
// id. Null means that neither has it.
const lw::IapProduct* IapService::FindByStoreId(const std::string& storeId) const {
  const auto found = std::ranges::find(products_, storeId, &lw::IapProduct::StoreId);
  if (found != products_.end()) return &*found;
  // A message's offer; messages never share a store id.
  for (const int id : remote_.HeldOfferIds()) {
    if (remote_.GetIapProduct(id).StoreId == storeId) return &remote_.GetIapProduct(id);
  }
  return nullptr;
}

void IapService::PurchaseProduct(const IIapOffer& offer) {
  bus_.Publish(IapBuyButtonClickedEvent{});
  // Both refusals share this branch, and the reason is chosen below: a ready store without the
  // product gives ProductUnavailable, a store that is not ready gives StoreUnavailable.
  if (!store_.IsReady() || !store_.Product(offer.StoreId())) {
    logger_.Warning("The store does not sell {0} now", offer.StoreId());
    return Fail(offer.Product(),
                store_.IsReady() ? StorePurchaseFailure::ProductUnavailable : StorePurchaseFailure::StoreUnavailable,
                "");
  }
  // Only one-time offers are held back here; a repeatable one may be bought again while an earlier
  // purchase of it waits for approval.
  if (offer.IsOneTime()) {
    if (offer.IsOwned()) {
      logger_.Warning("{0} is owned already, and not sold again", offer.StoreId());
      return Fail(offer.Product(), StorePurchaseFailure::AlreadyOwned, "");
    }
    if (std::ranges::find(awaitingApproval_.Value(), offer.StoreId()) != awaitingApproval_.Value().end()) {
      logger_.Warning("{0} waits for approval, and is not sold again meanwhile", offer.StoreId());
      return Fail(offer.Product(), StorePurchaseFailure::Deferred, "");
    }
  }
  bus_.Publish(IapPurchaseInitiatingEvent{});
  store_.Purchase(offer.StoreId());
}

void IapService::SetReceiver(IDisposer& owner, IPurchaseReceiver& receiver) {
  receiver_ = &receiver;
  owner.OnDisposal([this, &receiver] {
    // Cleared only if it is still the current one. When a new level registers its receiver before
    // the old level is disposed, the old level's disposal must not remove the new receiver.
    if (receiver_ == &receiver) receiver_ = nullptr;
  });
}

void IapService::OnStoreEvent(const StoreEvent& event) {
  switch (event.What) {
    case StoreEvent::Kind::Ready: return initialized_.Set(true);
    case StoreEvent::Kind::Unavailable: return initialized_.Set(false);
    case StoreEvent::Kind::Approved: return Deliver(event.Transaction);
    case StoreEvent::Kind::Failed: {
      const lw::IapProduct* product = FindByStoreId(event.Transaction.StoreId);
      // A store id that no product matches is still announced, with a product that carries little
      // more than that id.
      return Fail(product ? *product : lw::IapProduct{.StoreId = event.Transaction.StoreId}, event.Failure,
                  event.Transaction.TransactionId);
    }
  }
}

void IapService::DeliverUnfinished() {
  for (const StoreTransaction& transaction : store_.UnfinishedTransactions()) Deliver(transaction);
  std::vector<std::string> unfinished;
  // The list is read again because the deliveries above may have finished some transactions. With
  // A and B unfinished and A finished by the loop, only B is left to keep among the granted ids.
  for (const StoreTransaction& transaction : store_.UnfinishedTransactions()) {
    unfinished.push_back(transaction.TransactionId);
  }
  granted_.KeepOnly(unfinished);
}

// Asks the receiver to grant the purchase and turns its answer into what the store is told:
// finish, refund, or nothing, which leaves the transaction open. It may run more than once for the
// same transaction, so it depends on the receiver to recognize one that it granted before.
void IapService::Deliver(const StoreTransaction& transaction) {
  const lw::IapProduct* product = FindByStoreId(transaction.StoreId);
  if (transaction.TransactionId.empty() || !product) {
    if (transaction.TransactionId.empty()) {
      logger_.Warning("The store approved '{0}' with an empty transaction id; it stays unfinished",
                      transaction.StoreId);
    } else {
      logger_.Warning("The store approved {0} as '{1}', which the catalogue does not sell; it stays unfinished",
                      transaction.TransactionId, transaction.StoreId);
    }
    return Fail(lw::IapProduct{.StoreId = transaction.StoreId}, StorePurchaseFailure::Unknown,
                transaction.TransactionId);
  }
  const auto outcome =
      receiver_ ? receiver_->Receive({*product, transaction.TransactionId}) : IPurchaseReceiver::Outcome::NotGranted;
  switch (outcome) {
    case IPurchaseReceiver::Outcome::Granted:
      bus_.Publish(
          IapPurchaseCompletedEvent{*product, GetIapMetaData(product->StoreId), true, transaction.TransactionId});
      return FinishWhenSaved(transaction.TransactionId);
    // No completed event here: the purchase was announced when it was granted, and a repeated
    // delivery only has to be closed.
    case IPurchaseReceiver::Outcome::AlreadyGranted: return FinishWhenSaved(transaction.TransactionId);
    case IPurchaseReceiver::Outcome::Refused:
      store_.RefundTransaction(transaction.TransactionId);
      return Fail(*product, StorePurchaseFailure::AlreadyOwned, transaction.TransactionId);
    // Kept open, it would come back with every game build and never be granted.
    case IPurchaseReceiver::Outcome::NoOffer:
      store_.RefundTransaction(transaction.TransactionId);
      return Fail(*product, StorePurchaseFailure::OfferMissing, transaction.TransactionId);
    case IPurchaseReceiver::Outcome::NotGranted:
      logger_.Warning("Purchase {0} of {1} was not granted now; it comes again after the next game build",
                      transaction.TransactionId, product->StoreId);
      return Fail(*product, StorePurchaseFailure::Unknown, transaction.TransactionId);
  }
}

void IapService::FinishWhenSaved(const std::string& transactionId) {
  // The order matters. If the game stops after the save but before the finish, the store still has
  // the transaction open and delivers it again, and the saved record shows it as granted. Finished
  // before the save, a purchase could be lost with the memory that held it.
  if (saving_.SaveNow()) {
    granted_.Add(transactionId);
    return store_.FinishTransaction(transactionId);
  }
  // A transaction can come here again while saves keep failing; it is listed and logged once.
  if (std::ranges::find(unsaved_, transactionId) != unsaved_.end()) return;
  unsaved_.push_back(transactionId);
  logger_.Warning("Purchase {0} is granted, but no save holds it yet; it stays unfinished until one does",
                  transactionId);
}

// The receiver is asked again rather than trusted from before: the savegame may have been replaced since the grant, as
// by the cloud's, and then the purchase is granted anew.
void IapService::FinishSaved() {
  if (!receiver_) return;  // the next game build delivers them
  // Emptied before the deliveries, because a save that fails again puts its id back. With A and B
  // waiting and only B's save failing, unsaved_ ends up holding B alone.
  const std::vector<std::string> waiting = std::exchange(unsaved_, {});
  // Going through the store's own list supplies the whole transaction for each id, and drops ids
  // that the store no longer holds open.
  for (const StoreTransaction& transaction : store_.UnfinishedTransactions()) {
    if (std::ranges::find(waiting, transaction.TransactionId) != waiting.end()) Deliver(transaction);
  }
}

// Only announces the failure; a caller that wants a refund asks the store for it first. The
// transaction id is empty when PurchaseProduct turned the purchase down before the store was
// asked.
void IapService::Fail(const lw::IapProduct& product, StorePurchaseFailure reason, const std::string& transactionId) {
  bus_.Publish(IapPurchaseFailed{product, GetIapMetaData(product.StoreId), reason, transactionId});
}

}  // namespace lw
