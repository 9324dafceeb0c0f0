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

  // One grid of item tiles in a section.
  struct ItemLayoutConfig {
    int ItemsOnGrid = 3;                        // columns
    std::vector<float> ItemGridSize{148, 228};  // a cell's width and height
    std::vector<float> ItemGridSpacing{8, 8};
    std::vector<float> TopBottomPadding{0, 0};  // above and below the grid, whole units
    LW_FIELDS(ItemsOnGrid, ItemGridSize, ItemGridSpacing, TopBottomPadding)
  };

  // One section of the shop; higher priorities stand higher. Colours are "#rrggbb", pictures sprite names; an empty
  // picture shows none.
  struct CategoryConfig {
    std::string LocalizationTerm;
    lw::ShopCategoryType ShopCategoryType = ShopCategoryType::SuperCash;
    int ShopCategoryId = 0;
    int Priority = 0;
    std::string HeaderColor = "#a163ee";   // the title banner
    std::string PrimaryColor = "#fdf0d5";  // the item tiles of the category
    std::string SecondaryColor = "#ecd3a5";
    std::string HeaderImage;
    bool HasHeaderTimer = false;  // the time left of its first time-limited offer that can be bought
    std::vector<ItemLayoutConfig> ItemLayouts;
    bool HasBubble = false;  // a HUD bubble for its best offer
    bool Hidden = false;
    bool HiddenTittle = false;                   // no title banner
    std::string PlaceHolderImage;                // shown while none of its offers is
    std::string CategoryDescriptionTextLocaKey;  // a line under the title; empty shows none
    LW_FIELDS(LocalizationTerm, ShopCategoryType, ShopCategoryId, Priority, HeaderColor, PrimaryColor, SecondaryColor,
              HeaderImage, HasHeaderTimer, ItemLayouts, HasBubble, Hidden, HiddenTittle, PlaceHolderImage,
              CategoryDescriptionTextLocaKey)

    bool ShouldHavePlaceHolderImage() const { return !PlaceHolderImage.empty(); }
  };

  // The settings of the first category of that type; a default one when there is none.
  const CategoryConfig& Category(lw::ShopCategoryType type) const;

  // Throws ContentError for a product without settings.
  const SuperCashPackageSettings& Package(int iapId) const;

  std::vector<SuperCashPackageSettings> SuperCashPackages;
  std::vector<CategoryConfig> Categories;
  int PurchaseBonusItemId = 0;  // the boost of a first purchase
  LW_FIELDS(SuperCashPackages, Categories, PurchaseBonusItemId)
};

}  // namespace lw
