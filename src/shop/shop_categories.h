#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "shop/shop_config.h"
#include "shop/shop_interfaces.h"

namespace lw {

class IOfferDataService;
class OfferKinds;

// A category of content/config/shop.json. The shop's panel writes whether its section is shown.
class ShopCategoryModel final : public IShopCategoryModel {
 public:
  ShopCategoryModel(ShopConfig::CategoryConfig config, const IIapOfferModelProvider& offers,
                    const IOfferDataService& offerData, const OfferKinds& kinds);

  lw::ShopCategoryType CategoryType() const override { return config_.ShopCategoryType; }
  int CategoryId() const override { return config_.ShopCategoryId; }
  ReadOnlyProperty<bool> Visible() const override { return visible_; }
  void DismissAllNotifications(lw::IapType type) override;

  const ShopConfig::CategoryConfig& Config() const { return config_; }
  void SetVisible(bool visible) { visible_.Set(visible); }
  // The offers that belong to it now, in the order of the offer pool: by their settings' category, and in the events'
  // category every event offer.
  std::vector<IIapOffer*> IapOfferModels() const;
  // The same in display order: those that can be bought now first, then by priority, higher first; offers equal in
  // both keep the pool's order.
  std::vector<IIapOffer*> OrderedOfferModels() const;
  // Some offer can be bought, or is bought and stays in the shop.
  bool AnyOfferVisible() const;

 private:
  bool Holds(const IIapOffer& offer) const;

  ShopConfig::CategoryConfig config_;
  const IIapOfferModelProvider& offers_;
  const IOfferDataService& offerData_;
  const OfferKinds& kinds_;
  ReactiveProperty<bool> visible_;
};

// The categories in display order: by priority, higher first; equal priorities keep the order of the configuration.
class ShopCategoryModelPool final : public Implements<IShopCategoryModelPool> {
 public:
  LW_INJECT(ShopCategoryModelPool(const ShopConfig& config, const IIapOfferModelProvider& offers,
                                  const IOfferDataService& offerData, const OfferKinds& kinds));

  const std::vector<IShopCategoryModel*>& ShopCategoryModels() const override { return shown_; }
  IShopCategoryModel* GetCategoryModel(lw::ShopCategoryType type) const override;
  const std::vector<ShopCategoryModel*>& Models() const { return models_; }

 private:
  std::vector<std::unique_ptr<ShopCategoryModel>> owned_;
  std::vector<ShopCategoryModel*> models_;
  std::vector<IShopCategoryModel*> shown_;
};

}  // namespace lw
