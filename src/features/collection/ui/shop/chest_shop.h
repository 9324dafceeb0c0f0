#pragma once

#include <string>
#include <vector>

#include "domain/collection_types.h"
#include "engine/container/inject.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/collection/collection_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/panel_view.h"
#include "shop/shop_interfaces.h"
#include "shop/shop_navigation.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

struct CollectionConfig;
class IGenericFeedbackFactory;
class IPremiumCurrencyProvider;
class IShopOfferTileFactory;
class IUiClockPool;
class ISuperCashInteractionService;
class OfferTriggerKinds;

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

// One chest package in the shop: the chest, its name and price, and the free video chest while one is ready. The
// day's target chest wears the colours of its rarity and the pattern of its area, and says what it holds most of.
class ChestPackageView final : public View {
 public:
  void SetChest(const std::string& sprite, const std::string& name);
  void SetPrice(const std::string& price) { price_.SetText(price); }
  // A package that cannot be bought now shows what it was bought for in the place of its button.
  void SetCanBeBought(bool canBeBought);
  void SetVideoAvailable(bool available);
  void SetTimer(const std::string& text);
  void SetTimerAdText(const std::string& text);

  // The target chest's looks.
  void SetColorTint(Color color);
  void SetHighlightColorTint(Color color) { highlight_.SetColor(color); }
  void SetBackground(const Sprite& pattern, Color color);
  void SetAreaIcon(const Sprite& icon) { areaIcon_.SetSprite(icon); }
  void SetAreaDescriptionText(const std::string& text) { description_.SetText(text); }
  void SetBestRarity(const std::string& amount, const std::string& rarity);
  void SetHasAdditionalContent(bool has) { additionalContent_.SetActive(has); }

  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  VtlButton& VideoButton = Child<VtlButton>("VideoButton");
  Button& InfoButton = Child<Button>("InfoButton");
  Node& ClockParent = Child("Timer/ClockParent");

 private:
  void ShowButtons();

  bool canBeBought_ = true;
  bool videoAvailable_ = false;
  Image& icon_ = Child<Image>("Icon");
  Label& name_ = Child<Label>("Name");
  Label& price_ = Child<Label>("BuyButton/Price");
  Node& timerObject_ = Child("Timer");
  Label& timer_ = Child<Label>("Timer/Text");
  Node& purchased_ = Child("PurchasedContent");
  Image& pattern_ = Child<Image>("BackgroundPattern");
  Image& highlight_ = Child<Image>("Highlight");
  Image& band_ = Child<Image>("RarityBand");
  Image& rays_ = Child<Image>("Rays");
  Image& areaIcon_ = Child<Image>("AreaIcon");
  Label& description_ = Child<Label>("Description");
  Label& bestRarityAmount_ = Child<Label>("BestRarity/Amount");
  Label& bestRarity_ = Child<Label>("BestRarity/Name");
  Node& additionalContent_ = Child("BestRarity/AdditionalContent");
};

// The rarity a target chest holds most of, as its tile shows it: the highest with parts in it.
struct BestRarity {
  CollectibleRarity Rarity = CollectibleRarity::Common;
  int Parts = 0;
  // The chest holds parts of other rarities too.
  bool HasAdditionalContent = false;
};
BestRarity BestRarityOf(const RarityCounts& parts);

// Fills and wires a chest package's tile: once when it is built, and with each chest that the package sells.
class IChestPackageSetupStrategy {
 public:
  virtual ~IChestPackageSetupStrategy() = default;

  virtual void SetupBasicView(ChestPackageView& view, IChestPackageModel& package, IDisposer& owner) = 0;
  virtual void SetupTypeInfo(ChestPackageView& view, IChestPackageModel& package,
                             const ICollectibleChestTypeModel& chest) = 0;
};

// A regular package: its price, or the free video chest while that is ready, and the free chest's cool-down.
class CollectibleChestPackageSetupStrategy final : public IChestPackageSetupStrategy {
 public:
  CollectibleChestPackageSetupStrategy(const CollectionConfig& looks, IEventBus& bus) : looks_(looks), bus_(bus) {}

  void SetupBasicView(ChestPackageView& view, IChestPackageModel& package, IDisposer& owner) override;
  void SetupTypeInfo(ChestPackageView& view, IChestPackageModel& package,
                     const ICollectibleChestTypeModel& chest) override;

 private:
  const CollectionConfig& looks_;
  IEventBus& bus_;
};

// The day's target chest: tinted by its rarity, patterned by its area, counting down to the next chest at local
// midnight, and once bought, to when the next can be bought.
class TargetChestPackageSetupStrategy final : public IChestPackageSetupStrategy {
 public:
  TargetChestPackageSetupStrategy(const CollectionConfig& looks, const ICollectibleTargetChestsData& targets,
                                  IUiClockPool& clocks)
      : looks_(looks), targets_(targets), clocks_(clocks) {}

  void SetupBasicView(ChestPackageView& view, IChestPackageModel& package, IDisposer& owner) override;
  void SetupTypeInfo(ChestPackageView& view, IChestPackageModel& package,
                     const ICollectibleChestTypeModel& chest) override;

 private:
  const CollectionConfig& looks_;
  const ICollectibleTargetChestsData& targets_;
  IUiClockPool& clocks_;
};

// One tile: its strategy fills it with each chest the package sells, and its buy button opens the confirmation.
class ChestPackageController {
 public:
  ChestPackageController(IChestPackageModel& package, ChestPackageView& view, IChestPackageSetupStrategy& strategy,
                         IEventBus& bus, IDisposer& owner);
};

// A line of what a chest holds, "3 Rare cards", beside a card icon in its rarity's colour. Random cards wear the
// common colour.
struct CardRow {
  std::string Text;
  CollectibleRarity Rarity = CollectibleRarity::Common;
  bool operator==(const CardRow&) const = default;
};

// What the confirmation shows of a chest: its rows of guaranteed cards, its chance of a legendary card and its price.
struct ChestContents {
  int TotalParts = 0;
  bool IsTargetChest = false;
  // In percent; 0 shows no chance line.
  double LegendaryChance = 0;
  // The row that stands out: a target chest's cards of its best rarity, or else the chance of a legendary card; empty
  // for none. It wears the colour of HighlightedRarity.
  std::string Highlighted;
  CollectibleRarity HighlightedRarity = CollectibleRarity::Legendary;
  // From the highest rarity down; one line of random cards when nothing is guaranteed.
  std::vector<CardRow> Rows;
  // "ContainsAtLeast", "Contains" or "AlsoContains"; a target chest of one rarity says nothing more.
  std::string ContainsTerm;
  bool ContainsTextActive = true;
};
ChestContents DescribeChest(const ICollectibleChestTypeModel& chest, const ICollectibleChestsData& chests);

// One line of the confirmation's card list: the card icon tinted and its text; hidden while it says nothing.
class CardInfoView final : public View {
 public:
  void Show(const std::string& text, Color iconColor);
  void Reset(Color iconColor);
  void SetTextColor(Color color) { amount_.SetColor(color); }
  void SetHeight(float height) { GetNode().SetHeight(height); }

 private:
  Image& icon_ = Child<Image>("Icon");
  Label& amount_ = Child<Label>("Amount");
};

// Asks before a chest package is bought: the chest, what it contains at least, the chance of a legendary card, and
// the price, or the free video chest while that is ready. A target chest shows its area's pattern and icon.
class ChestShopPurchaseConfirmView final : public PanelView {
 public:
  // The rows wear their rarities' colours from `config`, and take the taller layout while there are few of them.
  void Show(const std::string& sprite, const std::string& name, const ChestContents& contents, const std::string& price,
            const CollectionConfig& config);
  void SetChestRarityColor(Color color);
  // The target chest's area: its pattern behind the chest and its icon; a regular chest has the default background.
  void SetTargetChest(bool isTarget, const Sprite& background, Color backgroundColor, const Sprite& areaIcon);
  void SetVideoAvailable(bool available);

  VtlButton& PurchaseButton = Child<VtlButton>("PurchaseButton");
  VtlButton& VideoButton = Child<VtlButton>("VideoButton");

 private:
  Image& chest_ = Child<Image>("ChestImage");
  Image& rotunda_ = Child<Image>("Rotunda");
  Image& background_ = Child<Image>("BackgroundPanel");
  Node& targetInfo_ = Child("TargetChestInfo");
  Image& areaIcon_ = Child<Image>("TargetChestInfo/AreaIcon");
  Label& name_ = Child<Label>("ChestName");
  Label& total_ = Child<Label>("TotalCards");
  Label& contains_ = Child<Label>("Contains");
  CardInfoView& highlighted_ = Attach<CardInfoView>("Highlighted");
  std::vector<CardInfoView*> rows_ = AttachRows();
  Node& buttonRow_ = Child("ButtonRow");
  Label& price_ = Child<Label>("PurchaseButton/Price");

  std::vector<CardInfoView*> AttachRows() const;
};

// Opens on a package's buy button. "Yes" buys when the package can be bought and the super cash covers its price
// (an equal balance does); short of super cash it opens the top-up and charges nothing. Each opening drops what the
// previous package held, and a package whose chest changes while it is shown sells nothing more.
class ChestShopPurchaseConfirmController final : public LegacyLazyPanelController<ChestShopPurchaseConfirmView> {
 public:
  LW_INJECT(ChestShopPurchaseConfirmController(ViewMaker<ChestShopPurchaseConfirmView> createView,
                                               const CollectionConfig& config, IPremiumCurrencyProvider& superCash,
                                               const ICollectibleChestsData& chests,
                                               const ICollectibleTargetChestsData& targets,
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
  const ICollectibleTargetChestsData& targets_;
  ISuperCashInteractionService& interactions_;
  ICustomLifecycle& shown_;
};

// Shows the chests of a bought package, or of a watched video, in the reward popup.
class ChestPackageBoughtPopUpController final : public AbstractController {
 public:
  LW_INJECT(ChestPackageBoughtPopUpController(IGenericFeedbackFactory& popups));
};

// The "!" on the shop's chests button while a free video chest is ready.
class ChestShopNotice final : public Implements<IShopNavigationNotice> {
 public:
  LW_INJECT(ChestShopNotice(IChestNotificationModel& chests)) : chests_(chests) {}

  ShopNavigationType Button() const override { return ShopNavigationType::Chests; }
  ReadOnlyProperty<bool> Active() const override { return chests_.ActiveNotification(); }
  void Dismiss() override { chests_.DismissNotification(); }

 private:
  IChestNotificationModel& chests_;
};

// The shop's chest section: the day's target chest first, then the regular packages of the configuration, and above
// them the cards of the chest offers sold for money. It shows once the collection's tutorial is complete. The packages
// are made at the first filling and live with the mine.
class ChestIapCreator final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(ChestIapCreator(IChestPackageModelFactory& factory, const ChestShopConfig& config,
                            const CollectionConfig& looks, const ICollectibleTargetChestsData& targets,
                            ICollectionTutorialModel& tutorial, IShopOfferTileFactory* offerTiles, IUiClockPool& clocks,
                            IEventBus& bus));

  lw::ShopCategoryType Category() const override { return lw::ShopCategoryType::Chest; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) override;

 private:
  std::vector<IChestPackageModel*> Packages();

  IChestPackageModelFactory& factory_;
  const ChestShopConfig& config_;
  ICollectionTutorialModel& tutorial_;
  CollectibleChestPackageSetupStrategy regular_;
  TargetChestPackageSetupStrategy target_;
  IShopOfferTileFactory* offerTiles_;
  IEventBus& bus_;
  std::vector<IChestPackageModel*> packages_;
};

// The chest offer comes when the last unopened chest is opened (ChestOfferTriggerStrategy).
void RegisterChestOfferTrigger(OfferTriggerKinds& kinds);

}  // namespace lw
