#pragma once

#include <string>
#include <vector>

#include "domain/offer_types.h"
#include "engine/core/enum.h"
#include "engine/json/fields.h"

namespace lw {

LW_ENUM(FeaturedOffer, None = 0, BestValue = 1, MostPopular = 2);

// content/config/shop.json: the super cash packages and the sections of the shop.
struct ShopConfig {
  struct SuperCashPackageSettings {
    int ItemId = 0;  // the product's table id
    std::string LocalizationKey;
    lw::FeaturedOffer FeaturedOffer = FeaturedOffer::None;
    int Priority = 0;
    std::string Sprite;
    LW_FIELDS(ItemId, LocalizationKey, FeaturedOffer, Priority, Sprite)
  };

  // One section of the shop; higher priorities stand higher.
  struct CategoryConfig {
    std::string LocalizationTerm;
    lw::ShopCategoryType ShopCategoryType = ShopCategoryType::SuperCash;
    int ShopCategoryId = 0;
    int Priority = 0;
    bool Hidden = false;
    bool HasHeaderTimer = false;  // the time left of its first time-limited offer that can be bought
    bool HasBubble = false;       // a HUD bubble for its best offer
    LW_FIELDS(LocalizationTerm, ShopCategoryType, ShopCategoryId, Priority, Hidden, HasHeaderTimer, HasBubble)
  };

  // Throws ContentError for a product without settings.
  const SuperCashPackageSettings& Package(int iapId) const;

  std::vector<SuperCashPackageSettings> SuperCashPackages;
  std::vector<CategoryConfig> Categories;
  int PurchaseBonusItemId = 0;  // the boost of a first purchase
  LW_FIELDS(SuperCashPackages, Categories, PurchaseBonusItemId)
};

}  // namespace lw
