#pragma once

#include <optional>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "shop/offer_views/offer_images.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableSpriteService;
class IGameStateProvider;
class IIapOffer;
class IIapOfferModelProvider;
class RewardFlights;
struct FreeOfferCollectedEvent;
struct IapPurchaseCompletedEvent;

// The popup after a purchase: a headline, the offer's name and its picture, from which its super cash flies off.
class ItemBoughtView final : public PanelView {
 public:
  void SetHeadline(const std::string& text) { Child<Label>("txt_headline").SetText(text); }
  void SetDescription(const std::string& text) { Child<Label>("Description").SetText(text); }
  void SetItemSprite(const std::string& sprite) { ItemImage.SetSprite(sprite); }
  void SetItemSpriteScale(float scale) { ItemImage.GetNode().SetScale(scale); }

  Image& ItemImage = Child<Image>("ItemImage");
  VtlButton& CollectButton = Child<VtlButton>("CollectButton");
};

// Confirms each completed purchase and each collected free offer with one popup. The starter package and the super
// manager offers confirm themselves. What completes while the mine is still loading waits for it, and of that only
// the latest purchase is shown.
class OfferBoughtController final : public LegacyLazyPanelController<ItemBoughtView> {
 public:
  LW_INJECT(OfferBoughtController(ViewMaker<ItemBoughtView> createView, IIapOfferModelProvider& offers,
                                  IGameStateProvider& gameState, const OfferViewsConfig& config,
                                  IOfferImagesService* images, IConsumableSpriteService& sprites,
                                  RewardFlights& flights));

 private:
  void InitializeView() override;
  void OnPurchase(const IapPurchaseCompletedEvent& purchase);
  void Show(const IIapOffer& offer, const std::string& headlineTerm);
  std::string PopupSprite(const IIapOffer& offer) const;

  IIapOfferModelProvider& offers_;
  OfferPictureLookup pictures_;
  IConsumableSpriteService& sprites_;
  RewardFlights& flights_;
};

}  // namespace lw
