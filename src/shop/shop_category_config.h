#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "shop/shop_config.h"

namespace lw {

class ILogger;

// The categories of the shop: those of content/config/shop.json, followed by those that the game adds while it runs,
// each keyed by its ShopCategoryId. Added ones last for the whole run. A game level takes the list once, when its shop
// is built, so that a category added or removed later shows from the next mine on.
class ShopCategoryConfig {
 public:
  LW_INJECT(ShopCategoryConfig(const ShopConfig& config, ILogger& logger)) : config_(config), logger_(logger) {}

  // The fixed categories, then the added ones, each in its list's order.
  std::vector<ShopConfig::CategoryConfig> CategoryConfigs() const;

  // Takes the place of the first added category with the same id, or comes after the last. At most
  // MaxTemporaryCategories stand added at once; a new one beyond that is refused with a warning.
  void AddTemporaryCategory(const ShopConfig::CategoryConfig& category);
  // Removes every added category of that id; with none, changes nothing and says so in the log.
  void RemoveTemporaryCategory(int categoryId);
  // The added category of that id; null when there is none.
  const ShopConfig::CategoryConfig* TemporaryCategory(int categoryId) const;
  // Whether the shop's fixed categories have one of that type.
  bool HasFixedCategory(lw::ShopCategoryType type) const;
  // One more than the highest priority of the added categories; with none yet, one more than the highest fixed one,
  // so that what is added stands above all the shop shows.
  int GetNextTemporaryPriority() const;

  static constexpr std::size_t MaxTemporaryCategories = 32;

 private:
  const ShopConfig& config_;
  ILogger& logger_;
  std::vector<ShopConfig::CategoryConfig> temporary_;
};

}  // namespace lw
