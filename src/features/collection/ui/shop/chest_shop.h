#pragma once

#include <string>
#include <vector>

#include "domain/collection_types.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IChestPackageModel;
class IChestPackageModelFactory;
class ICollectibleChestsData;
struct CollectionConfig;
class ICollectibleChestTypeModel;
class ICollectionTutorialModel;
class IChestNotificationModel;
class IGenericFeedbackFactory;
class IPremiumCurrencyProvider;
class ISuperCashInteractionService;

// content/config/chest_shop.json: the regular chest packages of the shop, in their order.
struct ChestShopConfig {
  struct Package {
    lw::ChestType ChestType = lw::ChestType::Normal;
    int Amount = 1;
    LW_FIELDS(ChestType, Amount)
  };
  std::vector<Package> Packages;
  LW_FIELDS(Packages)
};

// "<super cash> 120".
std::string ChestPriceText(double cost);
// "New chest in 5h 12m": when the day's target chest, bought today, is followed by the next.
std::string NextTargetChestText(std::int64_t secondsLeft);
// "Free: <clock> 3h 59m" while a free chest cools down; empty when it is ready.
std::string FreeChestTimerText(std::int64_t secondsLeft);

// One chest package in the shop: the chest, its name and price, and the free video chest while one is ready. A target
// chest that was bought today shows when the next one comes.
class ChestPackageView final : public View {
 public:
  void SetChest(const std::string& sprite, const std::string& name);
  void SetPrice(const std::string& price) { price_.SetText(price); }
  // A package that cannot be bought now shows its timer in the place of its button.
  void SetCanBeBought(bool canBeBought);
  void SetVideoAvailable(bool available);
  void SetTimer(const std::string& text);

  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  VtlButton& VideoButton = Child<VtlButton>("VideoButton");
  Button& InfoButton = Child<Button>("InfoButton");

 private:
  Image& icon_ = Child<Image>("Icon");
  Label& name_ = Child<Label>("Name");
  Label& price_ = Child<Label>("BuyButton/Price");
  Label& timer_ = Child<Label>("Timer");
};

// What the confirmation shows of a chest: its rows of guaranteed cards, its chance of a legendary card and its price.
struct ChestContents {
  int TotalParts = 0;
  bool IsTargetChest = false;
  // In percent; 0 shows no chance line.
  double LegendaryChance = 0;
  // "3 Rare Cards", from the highest rarity down; one line of random cards when nothing is guaranteed.
  std::vector<std::string> Rows;
  // "ContainsAtLeast", "Contains" or "AlsoContains".
  std::string ContainsTerm;
};
ChestContents DescribeChest(const ICollectibleChestTypeModel& chest, const ICollectibleChestsData& chests);

// Asks before a chest package is bought: the chest, what it contains at least, the chance of a legendary card, and
// the price, or the free video chest while that is ready.
class ChestShopPurchaseConfirmView final : public PanelView {
 public:
  void Show(const std::string& sprite, const std::string& name, const ChestContents& contents,
            const std::string& price);
  void SetVideoAvailable(bool available);

  VtlButton& PurchaseButton = Child<VtlButton>("PurchaseButton");
  VtlButton& VideoButton = Child<VtlButton>("VideoButton");

 private:
  Image& chest_ = Child<Image>("ChestImage");
  Label& name_ = Child<Label>("ChestName");
  Label& total_ = Child<Label>("TotalCards");
  Label& contains_ = Child<Label>("Contains");
  Label& chance_ = Child<Label>("Chance");
  Label& rows_ = Child<Label>("Rows");
  Label& price_ = Child<Label>("PurchaseButton/Price");
};

// Opens on a package's buy button. "Yes" buys when the package can be bought and the super cash covers its price
// (an equal balance does); short of super cash it opens the top-up and charges nothing. Each opening drops what the
// previous package held, and a package whose chest changes while it is shown sells nothing more.
class ChestShopPurchaseConfirmController final : public LegacyLazyPanelController<ChestShopPurchaseConfirmView> {
 public:
  LW_INJECT(ChestShopPurchaseConfirmController(ViewMaker<ChestShopPurchaseConfirmView> createView,
                                               const CollectionConfig& config, IPremiumCurrencyProvider& superCash,
                                               const ICollectibleChestsData& chests,
                                               ISuperCashInteractionService& interactions));

 private:
  void InitializeView() override;
  void OnChestBuyButtonClicked(IChestPackageModel& package);
  void OnBuyButtonClicked(IChestPackageModel& package);
  void Buy(IChestPackageModel& package);
  void WatchAd(IChestPackageModel& package);
  void DisableOffer();
  void OnBackButtonPressed() override;

  const CollectionConfig& config_;
  IPremiumCurrencyProvider& superCash_;
  const ICollectibleChestsData& chests_;
  ISuperCashInteractionService& interactions_;
  ICustomLifecycle& shown_;
};

// Shows the chests of a bought package, or of a watched video, in the reward popup.
class ChestPackageBoughtPopUpController final : public AbstractController {
 public:
  LW_INJECT(ChestPackageBoughtPopUpController(IGenericFeedbackFactory& popups));
};

// The shop's chest section: the day's target chest first, then the regular packages of the configuration. It shows
// once the collection's tutorial is complete. The packages are made at the first filling and live with the mine.
class ChestIapCreator final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(ChestIapCreator(IChestPackageModelFactory& factory, const ChestShopConfig& config,
                            const CollectionConfig& looks, ICollectionTutorialModel& tutorial, IEventBus& bus));

  lw::ShopCategoryType Category() const override { return lw::ShopCategoryType::Chest; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) override;

 private:
  std::vector<IChestPackageModel*> Packages();
  void FillTile(ChestPackageView& view, IChestPackageModel& package, IDisposer& owner);

  IChestPackageModelFactory& factory_;
  const ChestShopConfig& config_;
  const CollectionConfig& looks_;
  ICollectionTutorialModel& tutorial_;
  IEventBus& bus_;
  std::vector<IChestPackageModel*> packages_;
};

}  // namespace lw
