#pragma once

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "shop/offer_views/offer_images.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/widgets/countdown_view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableItemModelPool;
class IIapOffer;
class ILogger;
class IMultiplierBadgeFactory;
class IUiClockPool;
class IConsumableSpriteService;
class InstantBuyShopOfferView;
struct InstantBuyOfferServices;
class IIapOfferModelProvider;
class IPurchaseInteractionTrackingService;
class OfferKinds;

// An offer's card in a shop category: its picture, name and first item, a compact bought state, and a tap that opens
// its full-screen panel.
class ShopOfferView final : public View {
 public:
  void SetupContent(const OfferImages& images);
  void SetTitle(const std::string& title) { Child<Label>("Title").SetText(title); }
  void SetFeatured(const std::string& sprite, const std::string& text);
  // The second and third items beside the first; an empty sprite hides the slot.
  void SetSecondConsumable(const std::string& sprite, const std::string& text);
  void SetThirdConsumable(const std::string& sprite, const std::string& text);
  void SetBadgeDescription(const std::string& text);
  // Takes the place of the badge before it; null leaves the card without one.
  void SetMultiplierBadge(MultiplierBadgeView* badge);
  void SetIsBoughtState(bool bought);
  void SetStockText(const std::string& text) { Child<Label>("StockTextBackground/StockText").SetText(text); }
  void SetStockTextActive(bool active) { Child("StockTextBackground").SetActive(active); }
  void ShowTimeLimit(bool visible) { Timer.SetVisible(visible && !owned_); }
  void SetRemainingTime(std::int64_t seconds);

  VtlButton& SpecialItemButton = Child<VtlButton>("");  // the card itself
  CountdownView& Timer = Attach<CountdownView>("Timer");

 private:
  void SetSlot(const char* name, const std::string& sprite, const std::string& text);

  float defaultHeight_ = GetNode().Size().Y;
  bool owned_ = false;
};

// A card's stock line: how many are left, in yellow, of how many the offer has.
std::string PreviewStockText(std::int64_t currentStock, std::int64_t availableStock);
// The offer's stock where its card shows one: more than one can be bought, or its settings always show it; else null.
ILimitedStockOffer* PreviewStock(IIapOffer& offer, const IOfferDataService* offerData);

// Whether an offer's card is in the shop: while the offer can be bought; else, where its settings keep it once bought,
// while it is owned and enabled with time left, or owned and switched off outside the offer sets. `forced` shows it
// whenever it is enabled.
Observable<bool> PreviewVisibility(IIapOffer& offer, bool staysWhenBought, bool inOfferSet, bool forced);
// The developer tools' switch, read when the shop is filled: a card shows whenever its offer is enabled.
bool PreviewForcedVisible(const IIapOffer& offer, const OfferKinds& kinds);

// Fills a shop category with the cards of its offers. A card is there while its offer can be bought, or, where its
// settings keep it in the shop once bought, while it is owned. An offer whose settings make it instant-buy has a wide
// card that buys it at once; any other a card that opens its full-screen panel.
class OfferPreviews final : public Implements<IShopOfferTileFactory> {
 public:
  LW_INJECT(OfferPreviews(IIapOfferModelProvider& offers, const OfferViewsConfig& config, IOfferImagesService* images,
                          IOfferDataService* offerData, IConsumableSpriteService& sprites,
                          IPurchaseInteractionTrackingService& tracking, IFullscreenOfferDoor& offerDoor,
                          IMultiplierBadgeFactory& badges, const InstantBuyOfferServices& instantBuy,
                          IConsumableCreationStrategy<InstantBuyShopOfferView>& instantBuySlots,
                          IConsumableItemModelPool& items, IUiClockPool& clocks, ILogger& logger));

  Observable<bool> CreateOfferTiles(ShopCategoryType category, Node& offers, Node& items, IDisposer& disposer) override;
  std::vector<IIapOffer*> OffersOf(ShopCategoryType category) const override;
  Observable<bool> CreateOfferTile(IIapOffer& offer, Node& offers, Node& items, IDisposer& disposer,
                                   Callback<void(Node&)> made) override;

  // For the developer tools, read when the shop is filled: a card shows whenever its offer is enabled.
  static bool& ForceEnableOffers();

 private:
  ShopCategoryType CategoryOf(const IIapOffer& offer) const;
  bool StaysWhenBought(const IIapOffer& offer) const;
  bool IsInstantBuy(const IIapOffer& offer) const;
  Observable<bool> Shown(IIapOffer& offer) const;
  Node& CreateCard(IIapOffer& offer, Node& parent, IDisposer& disposer);
  Node& CreateInstantBuyCard(IIapOffer& offer, Node& parent, IDisposer& disposer);
  void Fill(ShopOfferView& card, const IIapOffer& offer) const;
  void FillConsumables(ShopOfferView& card, const IIapOffer& offer) const;
  void FollowStock(ShopOfferView& card, IIapOffer& offer, IDisposer& disposer) const;
  void FollowCountdown(ShopOfferView& card, IIapOffer& offer, IDisposer& disposer) const;
  // An offer worth more than its price, or with a label of its own, wears a big badge.
  bool ShowsBadge(const IIapOffer& offer) const;

  IIapOfferModelProvider& offers_;
  OfferPictureLookup pictures_;
  IOfferDataService* offerData_;
  IConsumableSpriteService& sprites_;
  IPurchaseInteractionTrackingService& tracking_;
  IFullscreenOfferDoor& offerDoor_;
  IMultiplierBadgeFactory& badges_;
  const InstantBuyOfferServices& instantBuy_;
  IConsumableCreationStrategy<InstantBuyShopOfferView>& instantBuySlots_;
  IConsumableItemModelPool& items_;
  IUiClockPool& clocks_;
  ILogger& logger_;
};

}  // namespace lw
