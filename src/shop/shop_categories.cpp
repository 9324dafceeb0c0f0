#include "shop/shop_categories.h"

#include <algorithm>

namespace lw {

ShopCategoryModelPool::ShopCategoryModelPool(const ShopConfig& config) {
  std::vector<ShopConfig::CategoryConfig> categories = config.Categories;
  std::ranges::stable_sort(categories, std::ranges::greater{}, &ShopConfig::CategoryConfig::Priority);
  for (ShopConfig::CategoryConfig& category : categories) {
    owned_.push_back(std::make_unique<ShopCategoryModel>(std::move(category)));
    models_.push_back(owned_.back().get());
    shown_.push_back(owned_.back().get());
  }
}

IShopCategoryModel* ShopCategoryModelPool::GetCategoryModel(lw::ShopCategoryType type) const {
  const auto found = std::ranges::find(shown_, type, &IShopCategoryModel::CategoryType);
  return found == shown_.end() ? nullptr : *found;
}

}  // namespace lw
