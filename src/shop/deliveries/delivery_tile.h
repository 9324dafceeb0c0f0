#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/container/inject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "shop/shop_panel.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class DailyDeliveryOfferModel;
class IapPurchaseBonusModel;
class IConsumableSpriteService;
class IIapOfferConfig;
class ISoldSuperManagers;
class IIapModel;
class IEventBus;
class IFullscreenOfferDoor;
class RewardFlights;

// A daily delivery in the shop (content/views/shop/delivery_tile.xml): for sale, its price and what it brings; once
// bought, the collect button with its countdown, what it pays today and what is still to come.
class SuperCashDeliveryPackageView final : public View {
 public:
  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  VtlButton& CollectButton = Child<VtlButton>("CollectButton");
  VtlButton& OpenButton = Child<VtlButton>("OpenButton");  // the offer's full-screen panel
  Node& PurchaseBonusTag = Child("PurchaseBonusTag");
  Label& Header = Child<Label>("Header");
  Label& PriceText = Child<Label>("BuyButton/Price");
  Label& ButtonText = Child<Label>("CollectButton/Caption");
  Node& NextDeliveryLabel = Child("NextDelivery");            // above the countdown
  Label& RentalTimeLeft = Child<Label>("Collection/Rental");  // of a VIP delivery's super manager
  Label& DailyAmount = Child<Label>("Collection/Today/Amount");
  Label& TotalAmount = Child<Label>("Collection/Left/Amount");
  Image& FirstConsumableImage = Child<Image>("Contents/First/Image");
  Label& FirstConsumableText = Child<Label>("Contents/First/Text");
  Image& SecondConsumableImage = Child<Image>("Contents/Second/Image");
  Label& SecondConsumableText = Child<Label>("Contents/Second/Text");
  Node& Shiny = Child("Shiny");

  // Bought: the collection is shown instead of the contents and the price.
  void SetHasBought(bool bought);
  void SetFirstConsumableRibbonText(const std::string& text);
  void SetSecondConsumableRibbonText(const std::string& text);
};

// What a VIP delivery, one that brings a rented super manager, shows of it.
struct VipDeliveryServices {
  LW_INJECT(VipDeliveryServices(ISoldSuperManagers& superManagers, IIapOfferConfig& config,
                                IConsumableSpriteService& sprites))
      : SuperManagers(superManagers), Config(config), Sprites(sprites) {}

  const ISoldSuperManagers& SuperManagers;
  const IIapOfferConfig& Config;
  IConsumableSpriteService& Sprites;
};

// Drives one delivery tile: buying through the store, the offer's full-screen panel from the info button before the
// purchase, collecting once a day with the flight of the super cash, and the text banner for a tap on the collect
// button while there is nothing to collect. A VIP delivery shows its super manager's portrait, and keeps the bought
// layout with the rental's time left while the super manager stays.
class SuperCashDeliveryPackageController {
 public:
  SuperCashDeliveryPackageController(DailyDeliveryOfferModel& offer, SuperCashDeliveryPackageView& view,
                                     IIapService& store, IIapModel& storeState, IapPurchaseBonusModel& purchaseBonus,
                                     RewardFlights& flights, const VipDeliveryServices& vip,
                                     IFullscreenOfferDoor& offerDoor, IEventBus& bus, IDisposer& disposer);

  // While the store sells it, it has super cash to collect, or its super manager stays.
  ReadOnlyProperty<bool> Shown() const { return shown_; }

  // "View" before the purchase, "Collect" while a day is due, else the time to local midnight as hh:mm:ss.
  static std::string ButtonCaption(bool bought, std::int64_t secondsLeft);
  // What is left: today's super cash while it waits to be collected, else 0; and what comes after today.
  static std::pair<double, double> TodayAndStillToCome(bool canCollect, double collectable, double totalRemaining);

 private:
  void SetUpContents();
  void SetUpSuperManager(int superManagerId);
  Observable<std::int64_t> ShowRentalTimeLeft(std::optional<int> superManager, IDisposer& disposer);
  void BindPurchase(IIapService& store, IIapModel& storeState, IapPurchaseBonusModel& purchaseBonus,
                    IFullscreenOfferDoor& offerDoor, IEventBus& bus, IDisposer& disposer);
  void BindCollecting(std::optional<int> superManager, IEventBus& bus, IDisposer& disposer);
  void ShowDays(const Observable<std::int64_t>& rentalLeft, IDisposer& disposer);
  void Collect();

  DailyDeliveryOfferModel& offer_;
  const VipDeliveryServices& vip_;
  SuperCashDeliveryPackageView& view_;
  RewardFlights& flights_;
  ReadOnlyProperty<bool> shown_;
};

// The shop's section of daily deliveries: one tile for each delivery offer.
class DailyDeliverySectionContent final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(DailyDeliverySectionContent(IIapOfferModelProvider& offers, IIapService& store, IIapModel& storeState,
                                        IapPurchaseBonusModel& purchaseBonus, RewardFlights& flights,
                                        const VipDeliveryServices& vip, IFullscreenOfferDoor& offerDoor,
                                        IEventBus& bus));

  ShopCategoryType Category() const override { return ShopCategoryType::DailyDelivery; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) override;

 private:
  IIapOfferModelProvider& offers_;
  IIapService& store_;
  IIapModel& storeState_;
  IapPurchaseBonusModel& purchaseBonus_;
  RewardFlights& flights_;
  const VipDeliveryServices& vip_;
  IFullscreenOfferDoor& offerDoor_;
  IEventBus& bus_;
};

}  // namespace lw
