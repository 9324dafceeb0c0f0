#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/reactive/command.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableSpriteService;
class IDailyDeliveryOfferModel;
class IDisposer;
class IEventBus;
class IIapData;
class IIapOfferModelProvider;
class IFullscreenOfferDoor;
class ILogger;
class IItemShopData;
class IOfferImagesService;
class ISuperManagerData;
class ISuperManagerPreSaleOffer;
class ISuperManagerPreviewModel;
class ISuperManagerPreviewModelPool;
class Node;

// Binds a button that opens the pre-sale offer's full-screen panel: usable, and shining, while the offer can be bought;
// a press while it cannot asks to check the connection. The command lives as long as `owner`.
ReactiveCommand<> BindPreSaleOfferButton(const ISuperManagerPreSaleOffer& offer, VtlButton& button, Node& shine,
                                         IFullscreenOfferDoor& offerDoor, IEventBus& bus, IDisposer& owner);

// A super manager sold for money before its regular sale (content/views/super_managers/presale_teaser.xml).
class SuperManagerPreSaleView final : public View {
 public:
  void SetPortraitImage(const std::string& sprite) { Child<Image>("PortraitButton/Portrait").SetSprite(sprite); }
  void SetSuperManagerName(const std::string& name) { Child<Label>("Name").SetText(name); }
  void SetSuperManagerDescription(const std::string& text) { Child<Label>("Description").SetText(text); }
  void SetVisible(bool visible) { SetActive(visible); }

  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  Node& BuyButtonShinyEffect = Child("BuyButton/Shiny");
  VtlButton& PortraitButton = Child<VtlButton>("PortraitButton");
};

// A rentable super manager, which its VIP delivery brings (content/views/super_managers/rental_teaser.xml).
class SuperManagerRentalTeaserView final : public View {
 public:
  void SetOfferImage(const std::string& sprite) { Child<Image>("OfferImage").SetSprite(sprite); }
  // The offer's background picture, where it has one; the teaser's own colour otherwise.
  void SetOfferBackground(const std::string& sprite);
  void SetSuperManagerName(const std::string& name) { Child<Label>("Name").SetText(name); }
  void SetVisible(bool visible) { SetActive(visible); }

  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
};

// Sells the super manager of a pre-sale offer: the buy button opens the offer's full-screen panel while it can be
// bought, and the portrait a preview of the super manager. The teaser shows exactly while the offer can be bought.
class SuperManagerPreSaleController {
 public:
  SuperManagerPreSaleController(const ISuperManagerPreSaleOffer& offer, SuperManagerPreSaleView& view,
                                const ISuperManagerData& data, const IItemShopData& items,
                                IConsumableSpriteService& sprites, IFullscreenOfferDoor& offerDoor, IEventBus& bus,
                                IDisposer& panel);

 private:
  ReactiveCommand<> open_;
};

// Leads to the VIP delivery that brings a rentable super manager. The teaser shows while the super manager is neither
// rented nor paid for and waiting in the delivery.
class SuperManagerRentalTeaserController {
 public:
  SuperManagerRentalTeaserController(const ISuperManagerPreviewModel& superManager, int offerId,
                                     IDailyDeliveryOfferModel& delivery, SuperManagerRentalTeaserView& view,
                                     IFullscreenOfferDoor& offerDoor, IOfferImagesService& images, IDisposer& panel);
};

// Makes a teaser per pre-sale offer in the offer slot of the super managers' panel when it builds its entries. They go
// with the panel's disposer.
class SuperManagerPreSaleTeasers {
 public:
  LW_INJECT(SuperManagerPreSaleTeasers(IIapOfferModelProvider& offers, ISuperManagerData& data, IItemShopData& items,
                                       IConsumableSpriteService& sprites, IFullscreenOfferDoor& offerDoor,
                                       IEventBus& bus));

  void Create(Node& slot, IDisposer& panel);

 private:
  IIapOfferModelProvider& offers_;
  const ISuperManagerData& data_;
  const IItemShopData& items_;
  IConsumableSpriteService& sprites_;
  IFullscreenOfferDoor& offerDoor_;
  IEventBus& bus_;
};

// Makes a teaser per rentable super manager in the rentals slot of the super managers' panel. They go with the panel's
// disposer. A rentable super manager that no delivery brings gets no teaser, and a warning.
class SuperManagerRentalTeasers {
 public:
  LW_INJECT(SuperManagerRentalTeasers(IIapOfferModelProvider& offers, IIapData& catalogue, IItemShopData& items,
                                      ISuperManagerData& data, ISuperManagerPreviewModelPool& previews,
                                      IOfferImagesService& images, IFullscreenOfferDoor& offerDoor, ILogger& logger));

  void Create(Node& slot, IDisposer& panel);

  // The delivery offer that brings the super manager; none when no delivery does.
  std::optional<int> DeliveryOfferOf(int superManagerId) const;

 private:
  IIapOfferModelProvider& offers_;
  const IIapData& catalogue_;
  const IItemShopData& items_;
  const ISuperManagerData& data_;
  const ISuperManagerPreviewModelPool& previews_;
  IOfferImagesService& images_;
  IFullscreenOfferDoor& offerDoor_;
  ILogger& logger_;
};

}  // namespace lw
