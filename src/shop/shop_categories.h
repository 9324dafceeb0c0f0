#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "shop/shop_config.h"
#include "shop/shop_interfaces.h"

namespace lw {

class IOfferDataService;

// What keeps a category of the shop hidden while the player has not reached it yet: the features add their tutorials'
// say from their wiring (the chests until the collection's tutorial is done, the skill points until the research
// building is bought). The section stays hidden meanwhile, and nothing offers its offers as sold in the shop.
class ShopCategoryHides {
 public:
  void Add(lw::ShopCategoryType type, Callback<bool()> hidden);
  bool Hides(lw::ShopCategoryType type) const;

 private:
  std::vector<std::pair<lw::ShopCategoryType, Callback<bool()>>> hides_;
};

// A category of content/config/shop.json. The shop's panel writes whether its section is shown.
class ShopCategoryModel final : public IShopCategoryModel {
 public:
  ShopCategoryModel(ShopConfig::CategoryConfig config, const IIapOfferModelProvider& offers,
                    const IOfferDataService& offerData, const ShopCategoryHides& hides);

  lw::ShopCategoryType CategoryType() const override { return config_.ShopCategoryType; }
  int CategoryId() const override { return config_.ShopCategoryId; }
  ReadOnlyProperty<bool> Visible() const override { return visible_; }
  void DismissAllNotifications(lw::IapType type) override;
  // By their settings' category; in the events' category the running event's packs and decoration bundle, and the
  // messages' offers that their settings put there.
  std::vector<IIapOffer*> IapOfferModels() const override;
  bool ForceHideCategory() const override;

  const ShopConfig::CategoryConfig& Config() const { return config_; }
  void SetVisible(bool visible) { visible_.Set(visible); }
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
  const ShopCategoryHides& hides_;
  ReactiveProperty<bool> visible_;
};

// The categories in display order: by priority, higher first; equal priorities keep the order of the configuration.
class ShopCategoryModelPool final : public Implements<IShopCategoryModelPool> {
 public:
  LW_INJECT(ShopCategoryModelPool(const ShopConfig& config, const IIapOfferModelProvider& offers,
                                  const IOfferDataService& offerData, const ShopCategoryHides& hides));

  const std::vector<IShopCategoryModel*>& ShopCategoryModels() const override { return shown_; }
  IShopCategoryModel* GetCategoryModel(lw::ShopCategoryType type) const override;
  IShopCategoryModel* GetCategoryModel(int offerId) const override;
  const std::vector<ShopCategoryModel*>& Models() const { return models_; }

 private:
  std::vector<std::unique_ptr<ShopCategoryModel>> owned_;
  std::vector<ShopCategoryModel*> models_;
  std::vector<IShopCategoryModel*> shown_;
};

}  // namespace lw
