/*
 * Joins the fixed configuration with a list of added categories that this object holds in memory.
 * Adding, removing and the lookup by id touch the added list alone. Reading them all returns a
 * copy, so later changes do not reach a list already taken.
 */
#include "shop/shop_category_config.h"

#include <algorithm>

#include "utility/logging/logger.h"

namespace lw {

std::vector<ShopConfig::CategoryConfig> ShopCategoryConfig::CategoryConfigs() const {
  std::vector<ShopConfig::CategoryConfig> all = config_.Categories;
  all.insert(all.end(), temporary_.begin(), temporary_.end());
  return all;
}

void ShopCategoryConfig::AddTemporaryCategory(const ShopConfig::CategoryConfig& category) {
  const auto same = std::ranges::find(temporary_, category.ShopCategoryId, &ShopConfig::CategoryConfig::ShopCategoryId);
  // Replacing keeps the entry's position and works at the limit too, as the list does not grow.
  if (same != temporary_.end()) {
    *same = category;
  } else if (temporary_.size() < MaxTemporaryCategories) {
    temporary_.push_back(category);
  } else {
    logger_.Warning("The shop holds {0} added categories already; {1} is not added", temporary_.size(),
                    category.ShopCategoryId);
  }
}

void ShopCategoryConfig::RemoveTemporaryCategory(int categoryId) {
  if (std::erase_if(temporary_, [categoryId](const auto& each) { return each.ShopCategoryId == categoryId; }) == 0) {
    logger_.Error("No offer category was found for OfferId {0}", categoryId);
  }
}

const ShopConfig::CategoryConfig* ShopCategoryConfig::TemporaryCategory(int categoryId) const {
  const auto found = std::ranges::find(temporary_, categoryId, &ShopConfig::CategoryConfig::ShopCategoryId);
  // Points into the vector, so it must not be kept across a later add or remove.
  return found == temporary_.end() ? nullptr : &*found;
}

bool ShopCategoryConfig::HasFixedCategory(lw::ShopCategoryType type) const {
  return std::ranges::find(config_.Categories, type, &ShopConfig::CategoryConfig::ShopCategoryType) !=
         config_.Categories.end();
}

int ShopCategoryConfig::GetNextTemporaryPriority() const {
  const std::vector<ShopConfig::CategoryConfig>& among = temporary_.empty() ? config_.Categories : temporary_;
  // The maximum needs at least one element. With fixed priorities 10 and 40 and none added, the
  // result is 41.
  if (among.empty()) return 0;
  return std::ranges::max(among, {}, &ShopConfig::CategoryConfig::Priority).Priority + 1;
}

}  // namespace lw
