#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "domain/cash_type.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "framework/panels/panel_controller.h"
#include "shop/shop_config.h"
#include "shop/shop_interfaces.h"
#include "shop/shop_navigation.h"

namespace lw {

class IConsumableNotificationPersistence;
class IapPurchaseBonusModel;
class IInstantCashProxy;
class IItemShopTileFactory;
class IShopOfferTileFactory;
class ShopInteractionModel;
class ShopCategoryModel;
class ShopCategoryModelPool;

// A super cash package: its picture, its amount, and a button with its price.
class SuperCashPackageView final : public View {
 public:
  // The name is the item's icon and its amount.
  void Show(const ShopConfig::SuperCashPackageSettings& settings, const std::string& name,
            const ShopConfig::CategoryConfig& colours);
  void SetPrice(const std::string& price) { price_.SetText(price); }

  Button& Buy = Child<Button>("Buy");
  Node& PurchaseBonusTag = Child("PurchaseBonusTag");  // shown while the first-purchase bonus is promoted

 private:
  Label& price_ = Child<Label>("Buy/Price");
};

// One grid of item tiles in a section, in its category's layout.
class ShopCategoryItemLayoutView final : public View {
 public:
  void SetUp(const ShopConfig::ItemLayoutConfig& layout);
};

// The picture of a section while none of its offers is for sale. It stands in the offer list.
class ShopPlaceholderView final : public View {
 public:
  void SetPlaceHolderImage(const std::string& sprite) { Child<Image>("Picture").SetSprite(sprite); }
  void SetVisible(bool visible) { SetActive(visible); }
};

// One category of the shop: its title banner, header picture, timer and description line over its offers, and its
// item grids, as its settings say.
class ShopSectionView final : public View {
 public:
  // The title is the category's term in the current language, or the term itself where that has no text.
  void SetUp(const ShopConfig::CategoryConfig& config, IDisposer& owner);
  void SetTimeLeft(std::optional<std::int64_t> seconds);
  void SetPlaceholderVisible(bool visible);
  void SetTitle(const std::string& title);

  // The item grid at that index; the first one for an index beyond the last, which is a fault of the configuration.
  Node& GetItemsTransform(std::size_t index);
  Node& Items() { return GetItemsTransform(0); }
  std::vector<Node*> AllItemsParents() const { return Child("ItemGrids").Children(); }
  // With the placeholder, which counts as one of them.
  bool HasOffers() const { return Offers.ChildCount() > 0; }
  bool HasItems() const;

  lw::ShopCategoryType CategoryType = lw::ShopCategoryType::SuperCash;
  int ShopCategoryId = 0;
  Node& Offers = Child("Offers");

 private:
  void SetHeaderImage(const std::string& sprite);

  ShopPlaceholderView* placeholder_ = nullptr;
};

// The shop: the navigation bar, and the sections one under the other, with a banner while the store is not ready.
class IapShopView final : public PanelView, public IShopPanel {
 public:
  ShopSectionView& AddSection(IDisposer& owner, const ShopConfig::CategoryConfig& category);
  // The section of that category; null when the configuration has none.
  ShopSectionView* GetCategoryView(lw::ShopCategoryType type, int categoryId) const;
  // The events' section is titled with the current event's name, while there is one.
  void SetEventName();
  // Connecting with a spinner, or that the store could not be reached; nothing when it is ready.
  void SetState(IapState state);

  // Scrolls to the section of that category; to the first shown section while that one is hidden.
  void JumpToCategory(lw::ShopCategoryType type, int categoryId);
  void JumpToFirstActiveCategory();

  // The spot where the chest bubble sits while chests bought here fly to it; shown only then. The bubble's button
  // hangs there meanwhile, so that it shows with the shop; whoever moves it in takes it back before the shop closes.
  void ToggleChestBubbleShopContext(bool on) { chestBubbleAnchor_.SetActive(on); }
  void MoveChestBubbleToShopAnchor(Node& bubbleButton) const;

  ShopNavigationView& Navigation = Attach<ShopNavigationView>("Navigation");

 private:
  void JumpTo(Node& target);

  Node& rows_ = Child("Rows");
  ScrollView& scroll_ = Child<ScrollView>("Scroll");
  Node& chestBubbleAnchor_ = Child("ChestBubbleAnchor");
  std::vector<ShopSectionView*> sections_;
  Tween jump_;
};

// Opens the shop on OpenShopCommand at the category it names, fills it each time its view is made, and shows the
// store's state; a closed shop lets go of its view. Every category has a section, shown while it has something to sell:
// the super cash packages while the store sells them, a section of offers while one of its cards shows, a section that
// a feature fills while that says so; the categories of offers that do not exist yet stay hidden.
class IapShopController final : public LegacyLazyPanelController<IapShopView> {
 public:
  LW_INJECT(IapShopController(ViewMaker<IapShopView> createView, IIapModel& store, IIapService& iapService,
                              IIapOfferModelProvider& offers, const ShopConfig& config,
                              ShopCategoryModelPool& categories, IConsumableNotificationPersistence& markers,
                              ShopInteractionModel& interactions, CashType cashType, IItemShopTileFactory* itemTiles,
                              IInstantCashProxy* instantCashIcons, IShopOfferTileFactory* offerTiles,
                              IShopNavigationNotice* navigationNotice, IapPurchaseBonusModel& purchaseBonus,
                              All<IShopSectionContent> contents));

 private:
  void InitializeView() override;
  void OpenShop(lw::ShopCategoryType type, int categoryId);
  // What other features put into the section, with whether each shows.
  std::vector<Observable<bool>> FillFromFeatures(ShopSectionView& section, lw::ShopCategoryType category);
  // Whether any package is for sale.
  Observable<bool> AddSuperCashPackages(ShopSectionView& section);
  // Whether any card shows.
  Observable<bool> FollowOffers(ShopSectionView& section, const ShopCategoryModel& category);
  using PlacedTile = std::pair<const IIapOffer*, Node*>;
  static void SortTiles(const std::vector<PlacedTile>& tiles, const std::vector<IIapOffer*>& ordered);
  void FollowVisibility(ShopSectionView& section, ShopCategoryModel& category, const Observable<bool>& offersShown);
  void FollowHeaderTimer(ShopSectionView& section, const ShopCategoryModel& category);
  void OnViewReleased() override;
  void OnPanelClosed() override;

  IIapModel& store_;
  IIapService& iapService_;
  IIapOfferModelProvider& offers_;
  const ShopConfig& config_;
  ShopCategoryModelPool& categories_;
  IConsumableNotificationPersistence& markers_;
  ShopInteractionModel& interactions_;
  CashType cashType_;
  IItemShopTileFactory* itemTiles_;
  IInstantCashProxy* instantCashIcons_;
  IShopOfferTileFactory* offerTiles_;
  IShopNavigationNotice* navigationNotice_;
  IapPurchaseBonusModel& purchaseBonus_;
  std::unique_ptr<ShopNavigationController> navigation_;
  All<IShopSectionContent> contents_;
};

}  // namespace lw
