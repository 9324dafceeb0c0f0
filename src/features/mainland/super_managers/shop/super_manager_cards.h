#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumableSpriteService;
class IEventBus;
class IFullscreenOfferDoor;
class IItemShopData;
class IPurchaseInteractionTrackingService;
class ISuperManagerData;

// A super manager for sale with money (content/views/offers/super_manager_card.xml): its portrait, name and rarity,
// the time left, and a button with the price; the info button opens the offer's full-screen panel.
class SuperManagerOfferCardView final : public View {
 public:
  void Show(const std::string& title, const std::string& portrait, const std::string& name, const std::string& rarity);
  // None hides the timer.
  void SetRemainingTime(std::optional<std::int64_t> seconds);
  void SetPrice(const std::string& price) { Child<Label>("BuyButton/Price").SetText(price); }

  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  VtlButton& OpenButton = Child<VtlButton>("OpenButton");
};

// The shop's sections of the super managers sold with money: one card per offer of the section's kind (the super
// manager offers, of which one at a time is for sale, or the pre-sale offers), shown while the offer can be bought and
// the store prices it.
template <ShopCategoryType Kind>
class SuperManagerShopSectionContent final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(SuperManagerShopSectionContent(IIapOfferModelProvider& offers, IIapService& store, IIapModel& storeState,
                                           IItemShopData& items, ISuperManagerData& superManagers,
                                           IConsumableSpriteService& sprites,
                                           IPurchaseInteractionTrackingService& tracking,
                                           IFullscreenOfferDoor& offerDoor, IEventBus& bus))
      : offers_(offers),
        store_(store),
        storeState_(storeState),
        items_(items),
        superManagers_(superManagers),
        sprites_(sprites),
        tracking_(tracking),
        offerDoor_(offerDoor),
        bus_(bus) {}

  ShopCategoryType Category() const override { return Kind; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) override;

 private:
  // The super manager that the offer sells; none for an offer of another kind.
  static std::optional<int> SuperManagerSold(IIapOffer& offer);
  Observable<bool> AddCard(IIapOffer& offer, int superManagerId, Node& section, IDisposer& owner);

  IIapOfferModelProvider& offers_;
  IIapService& store_;
  IIapModel& storeState_;
  const IItemShopData& items_;
  const ISuperManagerData& superManagers_;
  IConsumableSpriteService& sprites_;
  IPurchaseInteractionTrackingService& tracking_;
  IFullscreenOfferDoor& offerDoor_;
  IEventBus& bus_;
};

using SuperManagerOffersSectionContent = SuperManagerShopSectionContent<ShopCategoryType::SuperManager>;
using SuperManagerPreSaleSectionContent = SuperManagerShopSectionContent<ShopCategoryType::SuperManagerPreSale>;

}  // namespace lw
