#include "shop/shop_categories.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

TEST(ShopCategoryModelPool, ShowsHigherPrioritiesFirstAndKeepsTheOrderOfEqualOnes) {
  ShopConfig config;
  config.Categories = {
      {.LocalizationTerm = "A", .ShopCategoryType = ShopCategoryType::Boost, .Priority = 5},
      {.LocalizationTerm = "B", .ShopCategoryType = ShopCategoryType::SuperCash, .Priority = 9},
      {.LocalizationTerm = "C", .ShopCategoryType = ShopCategoryType::Boost, .ShopCategoryId = 1, .Priority = 5}};
  const ShopCategoryModelPool pool(config);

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
