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

// What a feature puts into the section of its category. The section shows while the answer is true.
class IShopSectionContent {
 public:
  virtual ~IShopSectionContent() = default;

  virtual ShopCategoryType Category() const = 0;
  // Its tiles end with the owner.
  virtual Observable<bool> Fill(ShopSectionView& section, IDisposer& owner) = 0;
};

// The shop: its sections, one under the other, and a banner while the store is not ready.
class IapShopView final : public PanelView {
 public:
  ShopSectionView& AddSection(IDisposer& owner, const std::string& title);
  // Connecting with a spinner, or that the store could not be reached; nothing when it is ready.
  void SetState(IapState state);
};

// Opens the shop on OpenShopCommand, fills it once, and shows the store's state. The super cash section shows while
// the store sells its packages; a section that a feature fills shows while that says so; the sections of offers that
// do not exist yet are not made.
class IapShopController final : public LegacyLazyPanelController<IapShopView> {
 public:
  LW_INJECT(IapShopController(ViewMaker<IapShopView> createView, IIapModel& store, IIapService& iapService,
                              IIapOfferModelProvider& offers, const ShopConfig& config,
                              IPurchaseInteractionTrackingService& interactions, IItemShopTileFactory* itemTiles,
                              All<IShopSectionContent> contents));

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
  All<IShopSectionContent> contents_;
};

}  // namespace lw
