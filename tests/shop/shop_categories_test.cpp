#include "shop/shop_categories.h"

#include <gtest/gtest.h>

#include "shop/offers/offers_interfaces.h"

namespace lw {
namespace {

struct NoOffers final : IIapOfferModelProvider {
  const std::vector<IIapOffer*>& IapOffers() const override { return none; }
  IIapOffer* GetIapOffer(int) const override { return nullptr; }
  std::vector<IIapOffer*> none;
};

struct NoOfferSettings final : IOfferDataService {
  IapType GetIapType(int) const override { return IapType::RemoteOffer; }
  std::string GetStoreId(int) const override { return {}; }
  OfferData GetOfferData(int) const override { return {}; }
  std::string GetLocalizedOfferName(int) const override { return {}; }
  std::optional<std::string> GetOfferNameIdentifier(int) const override { return std::nullopt; }
  ShopCategoryType GetOfferCategory(int) const override { return ShopCategoryType::None; }
  bool IsOfferInCategory(int, ShopCategoryType, int) const override { return false; }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }
};

TEST(ShopCategoryModelPool, ShowsHigherPrioritiesFirstAndKeepsTheOrderOfEqualOnes) {
  ShopConfig config;
  config.Categories = {
      {.LocalizationTerm = "A", .ShopCategoryType = ShopCategoryType::Boost, .Priority = 5},
      {.LocalizationTerm = "B", .ShopCategoryType = ShopCategoryType::SuperCash, .Priority = 9},
      {.LocalizationTerm = "C", .ShopCategoryType = ShopCategoryType::Boost, .ShopCategoryId = 1, .Priority = 5}};
  const NoOffers offers;
  const NoOfferSettings settings;
  const ShopCategoryModelPool pool(config, offers, settings);

  std::vector<std::string> order;
  for (const ShopCategoryModel* model : pool.Models()) order.push_back(model->Config().LocalizationTerm);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C"}));
  // The first of a type in display order; none of a type that the configuration lacks.
  EXPECT_EQ(pool.GetCategoryModel(ShopCategoryType::Boost)->CategoryId(), 0);
  EXPECT_EQ(pool.GetCategoryModel(ShopCategoryType::Chest), nullptr);
  EXPECT_FALSE(pool.GetCategoryModel(ShopCategoryType::SuperCash)->Visible().Value());
}

}  // namespace
}  // namespace lw
