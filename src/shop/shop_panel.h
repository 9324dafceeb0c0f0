#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "shop/shop_config.h"
#include "shop/shop_interfaces.h"

namespace lw {

class IItemShopTileFactory;
class IPurchaseInteractionTrackingService;
struct OpenShopCommand;

// The tiles that other features put at the head of a category. Each fills the category's grid when the shop is first
// opened; the shop shows a category that it has no tiles of its own for once it has such tiles. Bound on the game
// level, where features add theirs while the scene is built.
class ShopCategoryEntries final {
 public:
  using Fill = Callback<void(Node& items, IDisposer& owner)>;

  void Add(ShopCategoryType category, Fill fill) { entries_.emplace_back(category, std::move(fill)); }
  bool Has(ShopCategoryType category) const;
  void FillCategory(ShopCategoryType category, Node& items, IDisposer& owner) const;

 private:
  std::vector<std::pair<ShopCategoryType, Fill>> entries_;
};

// A super cash package: its picture, its amount, and a button with its price.
class SuperCashPackageView final : public View {
 public:
  void Show(const ShopConfig::SuperCashPackageSettings& settings, const std::string& amount);
  void SetPrice(const std::string& price) { price_.SetText(price); }

  Button& Buy = Child<Button>("Buy");

 private:
  Label& price_ = Child<Label>("Buy/Price");
};

// One category of the shop: a title over a grid of tiles.
class ShopSectionView final : public View {
 public:
  void SetTitle(const std::string& title) { Child<Label>("Title").SetText(title); }
  Node& Items = Child("Items");
};

// The shop: its sections, one under the other, and a banner while the store is not ready.
class IapShopView final : public PanelView {
 public:
  ShopSectionView& AddSection(IDisposer& owner, const std::string& title);
  // Connecting with a spinner, or that the store could not be reached; nothing when it is ready.
  void SetState(IapState state);
};

// Opens the shop on OpenShopCommand, fills it once, and shows the store's state. The super cash section shows while
// the store sells its packages; the sections of offers that do not exist yet are not made.
class IapShopController final : public LegacyLazyPanelController<IapShopView> {
 public:
  LW_INJECT(IapShopController(ViewMaker<IapShopView> createView, IIapModel& store, IIapService& iapService,
                              IIapOfferModelProvider& offers, const ShopConfig& config,
                              IPurchaseInteractionTrackingService& interactions, IItemShopTileFactory* itemTiles,
                              const ShopCategoryEntries& entries));

 private:
  void InitializeView() override;
  void AddSuperCashSection(ShopSectionView& section);
  void OnPanelClosed() override;

  IIapModel& store_;
  IIapService& iapService_;
  IIapOfferModelProvider& offers_;
  const ShopConfig& config_;
  IPurchaseInteractionTrackingService& interactions_;
  IItemShopTileFactory* itemTiles_;
  const ShopCategoryEntries& entries_;
};

}  // namespace lw
