/*
 * Builds the two kinds of offer teaser in the super managers' panel, one for pre-sale offers and
 * one for rentable super managers. The two Create methods pick what deserves a teaser, instantiate
 * its view in the slot and hand the view to a controller, which fills in the fixed texts and
 * pictures once and leaves visibility and clicks to subscriptions. Views, controllers and
 * subscriptions are all tied to the panel's disposer. The controllers keep references to the
 * offers and services they get, so those must outlive the panel.
 */
#include "features/mainland/super_managers/ui/super_manager_teasers.h"

#include <algorithm>

#include "engine/ui/command_binding.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/lifetime/disposer.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/deliveries/deliveries_interfaces.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {

void SuperManagerRentalTeaserView::SetOfferBackground(const std::string& sprite) {
  // An empty name leaves the image as the view's layout has it.
  if (!sprite.empty()) Child<Image>("OfferBackground").SetSprite(sprite);
}

// The command takes its executable state from Purchasable, and both the button and the shine
// follow that one state, so they cannot disagree. The offer's id is read once here; the click
// handler holds the id and not the offer.
ReactiveCommand<> BindPreSaleOfferButton(const ISuperManagerPreSaleOffer& offer, VtlButton& button, Node& shine,
                                         IFullscreenOfferDoor& offerDoor, IEventBus& bus, IDisposer& owner) {
  ReactiveCommand<> open(owner, offer.Purchasable());
  open.Subscribe(owner, [&offerDoor, id = offer.OfferId()] { offerDoor.Open(id); });
  BindTo(owner, open, button);
  open.CanExecute().Subscribe(owner, [&shine](bool purchasable) { shine.SetActive(purchasable); });
  // A press on a disabled button does not run the command, so it is observed separately to give
  // the player a reason instead of silence.
  button.OnPointerUpNonInteractableAsObservable().Subscribe(owner, [&bus] {
    bus.Publish(OpenTextBannerEvent{ScriptLocalization::Get("MakeSureYouHaveAnActiveInternetConnection")});
  });
  return open;
}

// The command is made in the initializer list because the body needs it: its executable state also
// decides whether the whole teaser is visible. Name and portrait are set once and do not follow
// later changes.
SuperManagerPreSaleController::SuperManagerPreSaleController(const ISuperManagerPreSaleOffer& offer,
                                                             SuperManagerPreSaleView& view,
                                                             const ISuperManagerData& data, const IItemShopData& items,
                                                             IConsumableSpriteService& sprites,
                                                             IFullscreenOfferDoor& offerDoor, IEventBus& bus,
                                                             IDisposer& panel)
    : open_(BindPreSaleOfferButton(offer, view.BuyButton, view.BuyButtonShinyEffect, offerDoor, bus, panel)) {
  const int superManager = offer.SuperManagerId();
  const std::optional<int> item = items.SuperManagerConsumableId(superManager);
  // A super manager without a consumable item of its own gets the generic super manager picture.
  view.SetPortraitImage(item ? sprites.GetConsumableSprite(*item)
                             : sprites.GetGenericConsumableSprite(ConsumableType::SuperManager));
  view.SetSuperManagerName(ScriptLocalization::Get(data.GetNameTermKey(superManager)));
  view.SetSuperManagerDescription(ScriptLocalization::Get("SuperManagerEarlyAccess"));
  open_.CanExecute().Subscribe(panel, [&view](bool purchasable) { view.SetVisible(purchasable); });
  // The command carries a pointer to the offer, so whoever handles it depends on the offer still
  // being there. The preview is asked for at level 1.
  view.PortraitButton.OnPointerUpAsObservable().Subscribe(panel, [&bus, &offer, superManager] {
    bus.Publish(OpenSuperManagerPreviewUpgradePanelCommand{
        .ManagerId = superManager, .Offer = &offer, .ShouldBeOnTopOfOffer = false, .SuperManagerLevel = 1});
  });
}

// Fills the view once, then keeps two subscriptions for the life of the panel: the click that
// opens the delivery offer, and the visibility.
SuperManagerRentalTeaserController::SuperManagerRentalTeaserController(const ISuperManagerPreviewModel& superManager,
                                                                       int offerId, IDailyDeliveryOfferModel& delivery,
                                                                       SuperManagerRentalTeaserView& view,
                                                                       IFullscreenOfferDoor& offerDoor,
                                                                       IOfferImagesService& images, IDisposer& panel) {
  view.SetOfferImage(images.GetCharacterSprite(offerId));
  view.SetOfferBackground(images.GetBackgroundSprite(offerId));
  view.SetSuperManagerName(superManager.Name());
  view.BuyButton.OnClick().Subscribe(panel, [&offerDoor, &delivery, offerId] {
    // The opening is tracked only when the door reports that it did open the offer, so a refused
    // click is not counted.
    if (offerDoor.Open(offerId)) delivery.TrackFullScreenOfferOpen(false);
  });
  // Either flag alone hides the teaser: rented with nothing waiting gives false, not rented with
  // cash waiting gives false, and only false with false gives true. It is evaluated again when
  // either side changes, so the teaser can come back once a rental ends.
  CombineLatest(superManager.IsUnlocked(), delivery.HasCashToCollect(), [](bool rented, bool waiting) {
    return !rented && !waiting;
  }).Subscribe(panel, [&view](bool shown) { view.SetVisible(shown); });
}

SuperManagerPreSaleTeasers::SuperManagerPreSaleTeasers(IIapOfferModelProvider& offers, ISuperManagerData& data,
                                                       IItemShopData& items, IConsumableSpriteService& sprites,
                                                       IFullscreenOfferDoor& offerDoor, IEventBus& bus)
    : offers_(offers), data_(data), items_(items), sprites_(sprites), offerDoor_(offerDoor), bus_(bus) {}

// The provider lists offers of every kind; the cast keeps the pre-sale ones and skips the rest.
// Offers are read once per call, so one that appears later gets its teaser at the next call.
void SuperManagerPreSaleTeasers::Create(Node& slot, IDisposer& panel) {
  for (IIapOffer* each : offers_.IapOffers()) {
    const auto* offer = dynamic_cast<const ISuperManagerPreSaleOffer*>(each);
    if (!offer) continue;
    auto& view = Instantiate<SuperManagerPreSaleView>("super_managers/presale_teaser", slot);
    // The node is tied to the panel before the controller is made, so view and subscriptions share
    // one lifetime.
    view.GetNode().DestroyWith(panel);
    Make<SuperManagerPreSaleController>(panel, *offer, view, data_, items_, sprites_, offerDoor_, bus_, panel);
  }
}

SuperManagerRentalTeasers::SuperManagerRentalTeasers(IIapOfferModelProvider& offers, IIapData& catalogue,
                                                     IItemShopData& items, ISuperManagerData& data,
                                                     ISuperManagerPreviewModelPool& previews,
                                                     IOfferImagesService& images, IFullscreenOfferDoor& offerDoor,
                                                     ILogger& logger)
    : offers_(offers),
      catalogue_(catalogue),
      items_(items),
      data_(data),
      previews_(previews),
      images_(images),
      offerDoor_(offerDoor),
      logger_(logger) {}

// Goes from the super manager to its consumable item, then searches the packages of the daily
// delivery offers for a line with that item. The first match in catalogue order wins, and a super
// manager without an item ends the search before it starts.
std::optional<int> SuperManagerRentalTeasers::DeliveryOfferOf(int superManagerId) const {
  const std::optional<int> item = items_.SuperManagerConsumableId(superManagerId);
  if (!item) return std::nullopt;
  for (const int offer : catalogue_.GetIapsOfType(IapType::DailyDeliveryPackage)) {
    const std::vector<IapPackageLine> lines = catalogue_.GetAllPackages(offer);
    if (std::ranges::any_of(lines, [&item](const IapPackageLine& line) { return line.ItemId == *item; })) return offer;
  }
  return std::nullopt;
}

void SuperManagerRentalTeasers::Create(Node& slot, IDisposer& panel) {
  for (const int id : data_.GetSuperManagerIds()) {
    if (!data_.IsRentable(id)) continue;
    const std::optional<int> offerId = DeliveryOfferOf(id);
    // One null check below covers three cases: no delivery contains the super manager, the
    // provider has no such offer, or the offer is not a delivery model. A dynamic_cast of a null
    // pointer gives null, so no separate test is needed.
    IIapOffer* offer = offerId ? offers_.GetIapOffer(*offerId) : nullptr;
    auto* delivery = dynamic_cast<IDailyDeliveryOfferModel*>(offer);
    if (!delivery) {
      logger_.Warning("The rentable super manager {0} is in no delivery, and gets no teaser", id);
      continue;
    }
    auto& view = Instantiate<SuperManagerRentalTeaserView>("super_managers/rental_teaser", slot);
    view.GetNode().DestroyWith(panel);
    // Reading the id through offer is valid here, since a non-null delivery was cast from it.
    Make<SuperManagerRentalTeaserController>(panel, previews_.GetPreviewModel(id), offer->Id(), *delivery, view,
                                             offerDoor_, images_, panel);
  }
}

}  // namespace lw
