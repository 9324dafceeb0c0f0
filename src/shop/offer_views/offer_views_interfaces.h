#pragma once

#include <string>

#include "domain/offer_types.h"
#include "engine/core/callback.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"
#include "items/items_interfaces.h"
#include "shop/offer_views/offer_views_events.h"

// What the offer models and the other features see of the offer views.
namespace lw {

class IConsumable;
class ICustomLifecycle;
class IDisposer;
class IIapOffer;
class IapProgressOfferView;
class MultiplierBadgeView;
class Node;
enum class SuperCashInteractionType : int;  // analytics/purchase_interaction.h

// The purchase funnel of a popup that the game opened by itself: it starts when the popup opens and ends when the
// player closes it. An end without a start is ignored.
class IInterstitialOfferInteractionModel {
 public:
  virtual ~IInterstitialOfferInteractionModel() = default;

  virtual void StartRecording(int offerId) = 0;
  virtual void EndRecording(int offerId) = 0;
  virtual void EndRecording(ShopCategoryType shopCategory) = 0;
  virtual void EndRecording(SuperCashInteractionType featureType) = 0;
};

// One kind of offer in the interstitial panel. The panel's controller owns the view and each showing; the strategy
// says when its panel opens and what it shows. Every subscription of a showing goes into the lifecycle it is given,
// which ends with the showing. Bind a strategy as IProgressPanelSetupStrategy at the game level before Phase::Hud.
class IProgressPanelSetupStrategy {
 public:
  virtual ~IProgressPanelSetupStrategy() = default;

  using OpenAction = Callback<void(int offerId, InterstitialOpeningReason reason)>;

  // Once: follows the strategy's open command and calls `open` whenever its panel is to open.
  virtual void SetupOpenPanelSubscription(OpenAction open) = 0;
  // The main button of the offer on display.
  virtual void SetupButtonClickSubscription(IapProgressOfferView& view, IIapOffer& offer,
                                            ICustomLifecycle& lifecycle) = 0;
  // Pictures, texts and the timer.
  virtual void SetupVisuals(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) = 0;
  // The item slots, where the kind shows slots rather than three pictures.
  virtual void CreateConsumables(IapProgressOfferView& view, IIapOffer& offer, ICustomLifecycle& lifecycle) = 0;
};

// Fills the item slots of an offer view of the type TView, and keeps what it makes in the lifecycle; the caller resets
// that before it calls again. An item's info button opens its tooltip, kept inside `tooltipBoundary` when given.
template <class TView>
class IConsumableCreationStrategy {
 public:
  virtual ~IConsumableCreationStrategy() = default;

  virtual void CreateConsumables(const IIapOffer& offer, TView& view, const Node* tooltipBoundary,
                                 ICustomLifecycle& lifecycle) = 0;
};

// The offer that each toaster place shows: the first of its configured list that can be bought now, or null.
class IOfferToasterModel {
 public:
  virtual ~IOfferToasterModel() = default;

  virtual ReadOnlyProperty<IIapOffer*> Get(OfferToasterType place) const = 0;
  // Opens the place's offer in its full-screen panel, or tells that the store cannot be reached.
  virtual void OpenOffer(OfferToasterType place) = 0;
};

// How a panel holds a toaster: its installer attaches one for as long as the panel's context lives. The toaster hangs
// just below `anchor` (the panel's body), and slides in while its place has an offer.
class IOfferToasterHost {
 public:
  virtual ~IOfferToasterHost() = default;

  virtual void Attach(IDisposer& panelLifetime, OfferToasterType place, Node& anchor) = 0;
};

// The offer that the HUD's banner bubble advertises, or null; the shop's category bubbles leave it to the banner.
class IBannerBubbleOfferProvider {
 public:
  virtual ~IBannerBubbleOfferProvider() = default;

  virtual ReadOnlyProperty<IIapOffer*> CurrentOffer() const = 0;
};

// Fills a shop category with the cards of its offers, which last as long as `disposer`; says whether any is shown.
// Instant-buy cards are as wide as the shop and go under `offers`, the others into the grid `items`. A card is made
// the first time its offer shows, and kept from then on: most offers of a category are not for sale at any one time,
// and a card that never shows would hold its nodes and pictures for nothing.
class IShopOfferTileFactory {
 public:
  virtual ~IShopOfferTileFactory() = default;

  // The offers whose settings, or pictures, name the category.
  virtual Observable<bool> CreateOfferTiles(ShopCategoryType category, Node& offers, Node& items,
                                            IDisposer& disposer) = 0;
  // The same offers, in the pool's order.
  virtual std::vector<IIapOffer*> OffersOf(ShopCategoryType category) const = 0;
  // Whether the offer's card shows; `made` hears of the card as it is made, the last child of its container.
  virtual Observable<bool> CreateOfferTile(IIapOffer& offer, Node& offers, Node& items, IDisposer& disposer,
                                           Callback<void(Node&)> made) = 0;
};

// Makes the instant-buy card of a daily delivery as the last child of `parent`, for as long as `disposer` lives: what
// the delivery pays, and a buy button with the store's price that buys it at once. Tells whether the card is shown:
// while the offer can be bought.
class IDailyDeliveryInstantBuyControllerFactory {
 public:
  virtual ~IDailyDeliveryInstantBuyControllerFactory() = default;

  virtual Observable<bool> Create(IIapOffer& offer, Node& parent, IDisposer& disposer) = 0;
};

// Makes the badge that tells how much more an offer gives, as the last child of `parent`: its own label for a daily
// delivery or the no-ads offer, its value factor ("3x") for any other.
class IMultiplierBadgeFactory {
 public:
  virtual ~IMultiplierBadgeFactory() = default;

  virtual MultiplierBadgeView& CreateMultiplierBadge(bool bigBadge, const IIapOffer& offer, Node& parent) = 0;
};

// Ends the purchase funnel of a free offer that was collected from a card.
class IInstantBuyOfferPanelModel {
 public:
  virtual ~IInstantBuyOfferPanelModel() = default;

  virtual void OnFreeCalendarOfferClaimed(int offerId) = 0;
};

// The line that a feature draws for its kind of item in an offer's panel, in place of the plain line (a super
// manager's portrait, name, rarity, area, level and effect) or after it (the season pass's summary of its premium
// track). The line is made last under `parent` and goes with `owner`.
class IOfferKindLines {
 public:
  virtual ~IOfferKindLines() = default;

  // The kind whose items it draws.
  virtual ConsumableType Kind() const = 0;
  // Whether its line stands in the plain line's place; otherwise it follows it.
  virtual bool ReplacesTheItemLine() const = 0;
  // The line of `item`. Throws std::bad_cast for an item of another kind.
  virtual Node& CreateLine(Node& parent, const IConsumable& item, IDisposer& owner) = 0;
};

// The door of the full-screen offer panel, and the only one who publishes OpenFullscreenOfferPanelCommand: a player's
// tap goes through Open, which while the store cannot sell says so with the connectivity banner and opens nothing;
// what the game shows by itself (an interstitial at the panel queue's turn, OfferPanelTurns) goes through
// OpenByItself, since its panel says itself when the store is away.
class IFullscreenOfferDoor {
 public:
  virtual ~IFullscreenOfferDoor() = default;
  // Whether the store can sell, for a button that shows it.
  virtual ReadOnlyProperty<bool> StoreReady() const = 0;
  // Opens the panel on the offer and answers true; with the store away, shows the banner and answers false.
  virtual bool Open(int offerId) = 0;
  // Opens the panel on the offer without asking the store.
  virtual void OpenByItself(int offerId, OfferPanelOpeningReason reason) = 0;
};

}  // namespace lw
