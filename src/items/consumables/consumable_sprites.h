#pragma once

#include <map>
#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "items/items_interfaces.h"

namespace lw {

class IInstantCashProxy;

// content/config/consumable_sprites.json: the picture of each item by id, of each kind where one stands for all, and
// which heap of its continent's instant cash an instant cash item shows (X1, X2, X3, X5).
struct ConsumableSpritesConfig {
  std::map<std::string, std::string> ConsumableSprites;
  std::map<std::string, std::string> GenericConsumableSprites;
  std::map<std::string, std::string> ContinentSpecificConsumables;
  LW_FIELDS(ConsumableSprites, GenericConsumableSprites, ContinentSpecificConsumables)
};

// Instant cash shows its heap in the open continent's currency; every other item its own picture.
class ConsumableSpriteService final : public Implements<IConsumableSpriteService> {
 public:
  LW_INJECT(ConsumableSpriteService(const ConsumableSpritesConfig& config, IItemShopData& items,
                                    IInstantCashProxy& instantCash))
      : config_(config), items_(items), instantCash_(instantCash) {}

  std::string GetConsumableSprite(int id) const override;
  std::string GetGenericConsumableSprite(ConsumableType type) const override;

 private:
  const ConsumableSpritesConfig& config_;
  const IItemShopData& items_;
  const IInstantCashProxy& instantCash_;
};

}  // namespace lw
