#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/offer_types.h"
#include "engine/core/enum.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"
#include "items/items_interfaces.h"

// What other features see of the shop: its offers, the purchase hand-off, the store's state and the catalogue.
namespace lw {

class IDisposer;
class Node;

// One item line of a product: so many of an item of the item table ("IapToItems").
struct IapPackageLine {
  int ItemId = 0;
  int Amount = 0;
  int Type = 0;  // the item's kind
};

// A finalized purchase: the product and the store's id of the transaction.
struct IapProductTransaction {
  lw::IapProduct IapProduct;
  std::string TransactionId;
};

// An offer bought with money. Its Id is negative (IapProduct); Buy grants its content and throws when an item cannot be
// granted.
class IIapOffer : public IShopItem {
 public:
  virtual const lw::IapProduct& Product() const = 0;
  int IapId() const { return Product().IapId(); }
  lw::IapType IapType() const { return Product().IapType; }
  const std::string& StoreId() const { return Product().StoreId; }

  // It may be shown and sold now: every rule of its kind allows it and the store is ready.
  virtual ReadOnlyProperty<bool> Enabled() const = 0;
  virtual ReadOnlyProperty<bool> IsPurchasable() const = 0;
  virtual ReadOnlyProperty<bool> IsAlreadyBought() const = 0;
  virtual std::string LocalizedName() const = 0;
  virtual const std::vector<IapPackageLine>& Packages() const = 0;
  // The new-offer dot: on while its settings ask for it and the player has not seen the offer.
  virtual ReadOnlyProperty<bool> ShowNotification() const = 0;
  // The player has seen it: the dot goes, and stays gone where its settings ask for the dot.
  virtual void SetOfferVisualized() = 0;
  // The discount in percent that its value factor stands for.
  double DiscountValue() const { return 100.0 * (1.0 - 1.0 / Product().ValueFactor); }

  // A product that the player owns once (a doubler, a pass, a super manager, the removal of ads), as opposed to one
  // bought again and again. While it is owned, or a purchase of it waits for approval, it is not for sale, and a
  // purchase that arrives anyway is refused back to the store.
  virtual bool IsOneTime() const { return false; }
  // A one-time product that the player has now: another purchase would pay for nothing.
  virtual bool IsOwned() const { return IsOneTime() && IsAlreadyBought().Value(); }
};

// An offer that belongs to the running event: its packs, and its decoration bundle. The shop's events' category holds
// these while they are the running event's.
class IRunningEventOffer {
 public:
  virtual ~IRunningEventOffer() = default;

  virtual bool OfRunningEvent() const = 0;
};

// True when some id of the list has the absolute value of offerId.
bool ContainsOfferId(const std::vector<int>& list, int offerId);

// The offers whose new-offer dot the player has seen, kept in the savegame by absolute id. Every id given is compared,
// and stored, by its absolute value.
class IOfferModelNotificationPersistence {
 public:
  virtual ~IOfferModelNotificationPersistence() = default;

  virtual ReadOnlyCollection<int> VisualizedOffers() const = 0;
  // Once per offer.
  virtual void AddOffer(int iapId) = 0;
  // The offer's dot may show again.
  virtual void Remove(int iapId) = 0;
  virtual void RemoveAll(const std::vector<int>& offerIds) = 0;
};

// All offers of the game level, in the order in which they were made.
class IIapOfferModelProvider {
 public:
  virtual ~IIapOfferModelProvider() = default;

  virtual const std::vector<IIapOffer*>& IapOffers() const = 0;
  // By either sign of its id; null when there is none.
  virtual IIapOffer* GetIapOffer(int id) const = 0;
  bool OfferExists(int id) const { return GetIapOffer(id) != nullptr; }
};

// The catalogue: the tables "Iap" and "IapToItems".
class IIapData {
 public:
  virtual ~IIapData() = default;

  // By either sign of the id.
  virtual bool ContainsIapProduct(int iapId) const = 0;
  // One per row of "Iap", in table order.
  virtual std::vector<lw::IapProduct> GetIapProducts() const = 0;
  virtual std::vector<int> GetIapsOfType(lw::IapType type) const = 0;
  // The item lines of a product, in table order.
  virtual std::vector<IapPackageLine> GetAllPackages(int iapId) const = 0;
};

// The purchase hand-off: the one way to the store. Outside input (the store's answers) is checked before it touches
// the savegame.
class IIapService {
 public:
  virtual ~IIapService() = default;

  // True while the store can sell.
  virtual ReadOnlyProperty<bool> Initialized() const = 0;
  // The store's price of a product; empty when it does not sell it.
  virtual lw::IapMetaData GetIapMetaData(const std::string& storeId) const = 0;
  // By either sign of the id; throws for an id that the catalogue lacks.
  virtual const lw::IapProduct& GetIapProduct(int id) const = 0;
  virtual std::vector<lw::IapProduct> GetAllIapProductsOfType(lw::IapType type) const = 0;

  // Publishes IapBuyButtonClickedEvent, then either IapPurchaseFailed or IapPurchaseInitiatingEvent and starts the
  // store's purchase. Its outcome comes on a later frame. A one-time product that is owned, or waits for approval,
  // is not sold again.
  virtual void PurchaseProduct(const IIapOffer& offer) = 0;
  // The store ids of the purchases that wait for approval, as the store last said.
  virtual ReadOnlyProperty<std::vector<std::string>> AwaitingApproval() const = 0;
};

// Takes a finalized purchase in the game level that grants it: there is at most one at a time.
class IPurchaseReceiver {
 public:
  virtual ~IPurchaseReceiver() = default;

  enum class Outcome { Granted, AlreadyGranted, NotGranted, Refused, NoOffer };
  // Granted and stored in the savegame, or found stored there; Refused for a one-time product that is owned already,
  // and NoOffer for a product that no offer of the level takes, both of which the store then refunds; otherwise the
  // transaction stays open.
  virtual Outcome Receive(const IapProductTransaction& transaction) = 0;
};

// For the game level: it receives the purchases while it lives.
class IPurchaseReceiverRegistry {
 public:
  virtual ~IPurchaseReceiverRegistry() = default;
  // Delivers the store's unfinished transactions to the receiver.
  virtual void SetReceiver(IDisposer& owner, IPurchaseReceiver& receiver) = 0;
};

LW_ENUM(IapState, None = 0, Initializing = 1, Initialized = 2, Timeout = 3);

// The game's view of the store: Initializing until it is ready, Timeout when that takes more than 15 s.
class IIapModel {
 public:
  virtual ~IIapModel() = default;

  virtual ReadOnlyProperty<lw::IapState> State() const = 0;
  virtual ReadOnlyProperty<bool> IsInitialized() const = 0;
  // Watches the store's state anew, with a new timeout.
  virtual void LoadIap() = 0;
  virtual lw::IapMetaData GetMetaData(const IIapOffer& offer) const = 0;
};

// One category of the shop. Its section decides whether it is shown; the navigation bar and others follow that. What
// it holds, their order and its bubble's offer follow the offers as they change.
class IShopCategoryModel {
 public:
  virtual ~IShopCategoryModel() = default;

  virtual lw::ShopCategoryType CategoryType() const = 0;
  virtual int CategoryId() const = 0;
  // Whether its section is shown now. False until the shop's panel has been built.
  virtual ReadOnlyProperty<bool> Visible() const = 0;
  // Marks every offer of the category of that kind whose new-offer dot is on as seen.
  virtual void DismissAllNotifications(lw::IapType type) = 0;
  // The offers that belong to it now, in the order of the offer pool.
  virtual ReadOnlyProperty<std::vector<IIapOffer*>> IapOfferModels() const = 0;
  // The same in display order: those that can be bought now first, then by priority, higher first; offers equal in
  // both keep the pool's order.
  virtual ReadOnlyProperty<std::vector<IIapOffer*>> OrderedOfferModels() const = 0;
  // Some offer can be bought, or is bought and stays in the shop; the placeholder picture shows while none is.
  virtual ReadOnlyProperty<bool> AnyOfferVisible() const = 0;
  virtual ReadOnlyProperty<bool> PlaceholderVisibility() const = 0;
  // The first offer in display order that its settings put in a bubble, that can be bought and whose bubble the player
  // has not dismissed; null when there is none.
  virtual ReadOnlyProperty<IIapOffer*> HighestPriorityBubbleOffer() const = 0;
  // A pack of the running event.
  virtual bool IsEventOffer(const IIapOffer* offer) const = 0;
  // Any other offer whose bubble the player has not dismissed.
  virtual bool IsBubbleVisibleOutsideEventMine(const IIapOffer* offer) const = 0;
  // Its section stays hidden now, whatever it holds: its settings hide it, or a tutorial that the player has not
  // finished yet does.
  virtual bool ForceHideCategory() const = 0;
};

// The categories of the game level, in the order in which the shop shows them: higher priority first.
class IShopCategoryModelPool {
 public:
  virtual ~IShopCategoryModelPool() = default;

  virtual const std::vector<IShopCategoryModel*>& ShopCategoryModels() const = 0;
  // The first of that type; null when there is none.
  virtual IShopCategoryModel* GetCategoryModel(lw::ShopCategoryType type) const = 0;
  // The first that holds the offer of that id, of either sign; null when none does.
  virtual IShopCategoryModel* GetCategoryModel(int offerId) const = 0;
};

// The permanent doublers, as stored in the bought offers (ids 1 and 2, of either sign).
class IIapSavegamePersistence {
 public:
  virtual ~IIapSavegamePersistence() = default;

  static constexpr int DoubleIdleOfferId = 1;
  static constexpr int DoubleCashOfferId = 2;

  virtual ReadOnlyProperty<bool> IsDoubleIdleOfferBought() const = 0;
  virtual ReadOnlyProperty<bool> IsDoubleCashOfferBought() const = 0;
  virtual void SetDoubleIdleOfferBought(bool value) = 0;
  virtual void SetDoubleCashOfferBought(bool value) = 0;
  virtual ReadOnlyProperty<bool> HasBoughtAnything() const = 0;
};

// What a feature puts into the shop's section of its category, when the shop is first opened: under `items`, the
// section's grid, or under `section` itself for a tile as wide as the shop. The section shows while one of its contents
// says so. The tiles end with the owner.
class IShopSectionContent {
 public:
  virtual ~IShopSectionContent() = default;

  virtual lw::ShopCategoryType Category() const = 0;
  virtual Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) = 0;
};

// The shop's panel: the first steps of a new player count its first opening.
class IShopPanel {
 public:
  virtual ~IShopPanel() = default;
};

}  // namespace lw
