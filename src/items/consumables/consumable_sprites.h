#pragma once

#include <map>
#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "items/items_interfaces.h"

namespace lw {

class ConsumableKinds;
class IInstantCashProxy;

// content/config/consumable_sprites.json: the picture of each item by id, of each kind where one stands for all, and
// which heap of its continent's instant cash an instant cash item shows (X1, X2, X3, X5). The daily reward shows some
// items with pictures of their own, and others again while the super cash reduction test is on.
struct ConsumableSpritesConfig {
  std::map<std::string, std::string> ConsumableSprites;
  std::map<std::string, std::string> GenericConsumableSprites;
  std::map<std::string, std::string> ContinentSpecificConsumables;
  std::map<std::string, std::string> DailyRewardOverrides;
  std::map<std::string, std::string> SuperCashReductionDailyRewardOverrides;
  LW_FIELDS(ConsumableSprites, GenericConsumableSprites, ContinentSpecificConsumables, DailyRewardOverrides,
            SuperCashReductionDailyRewardOverrides)
};

// Instant cash shows its heap in the open continent's currency; the season pass the current season's premium icon
// (its configured picture without a season); every other item its own picture.
class ConsumableSpriteService final : public Implements<IConsumableSpriteService> {
 public:
  LW_INJECT(ConsumableSpriteService(const ConsumableSpritesConfig& config, IItemShopData& items,
                                    IInstantCashProxy& instantCash, const ConsumableKinds& kinds))
      : config_(config), items_(items), instantCash_(instantCash), kinds_(kinds) {}

  std::string GetConsumableSprite(int id) const override;
  std::string GetGenericConsumableSprite(ConsumableType type) const override;
  // An item without a picture of its own in the daily reward shows its usual one.
  std::string GetDailyRewardConsumableSprite(int id, bool superCashReductionEnabled) const override;

 private:
  const ConsumableSpritesConfig& config_;
  const IItemShopData& items_;
  const IInstantCashProxy& instantCash_;
  const ConsumableKinds& kinds_;
};

}  // namespace lw
