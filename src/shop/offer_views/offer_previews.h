#pragma once

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "shop/offer_views/offer_images.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IIapOffer;
class IConsumableSpriteService;
class IIapOfferModelProvider;
class IPurchaseInteractionTrackingService;

// An offer's card in a shop category: its picture, name and first item, a compact bought state, and a tap that opens
// its full-screen panel.
class ShopOfferView final : public View {
 public:
  void SetupContent(const OfferImages& images);
  void SetTitle(const std::string& title) { Child<Label>("Title").SetText(title); }
  void SetFeatured(const std::string& sprite, const std::string& text);
  void SetBadgeDescription(const std::string& text);
  void SetIsBoughtState(bool bought);
  void SetStockText(const std::string& text) { Child<Label>("StockTextBackground/StockText").SetText(text); }
  void SetStockTextActive(bool active) { Child("StockTextBackground").SetActive(active); }

  VtlButton& SpecialItemButton = Child<VtlButton>("");  // the card itself

 private:
  bool owned_ = false;
};

// A card's stock line: how many are left, in yellow, of how many the offer has.
std::string PreviewStockText(std::int64_t currentStock, std::int64_t availableStock);

// Fills a shop category with the cards of its offers. A card is there while its offer can be bought, or, where its
// settings keep it in the shop once bought, while it is owned.
class OfferPreviews final : public Implements<IShopOfferTileFactory> {
 public:
  LW_INJECT(OfferPreviews(IIapOfferModelProvider& offers, const OfferViewsConfig& config, IOfferImagesService* images,
                          IOfferDataService* offerData, IConsumableSpriteService& sprites,
                          IPurchaseInteractionTrackingService& tracking));

  Observable<bool> CreateOfferTiles(ShopCategoryType category, Node& parent, IDisposer& disposer) override;

  // For the developer tools, read when the shop is filled: a card shows whenever its offer is enabled.
  static bool& ForceEnableOffers();

 private:
  ShopCategoryType CategoryOf(const IIapOffer& offer) const;
  bool StaysWhenBought(const IIapOffer& offer) const;
  void Fill(ShopOfferView& card, const IIapOffer& offer) const;
  void FollowStock(ShopOfferView& card, IIapOffer& offer, IDisposer& disposer) const;

  IIapOfferModelProvider& offers_;
  OfferPictureLookup pictures_;
  IOfferDataService* offerData_;
  IConsumableSpriteService& sprites_;
  IPurchaseInteractionTrackingService& tracking_;
};

}  // namespace lw
