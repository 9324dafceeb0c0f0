#pragma once

#include <string>

#include "engine/container/inject.h"
#include "framework/views/view_pool.h"
#include "shop/shop_interfaces.h"

namespace lw {

class IEventBus;
class IMainlandData;
class IMainlandUnlockTutorialModel;
class IShopOfferTileFactory;
class InstantGemShopItemModel;
class ShopItemView;
struct ShopConfig;

// An instant gems tile: the gem's name and picture, the price in super cash, and what it gives now. It shows only while
// the mainland is bought, and is locked while its gem is worth nothing yet, naming the mainland level that pays it
// first. A tap on the buy button asks before it buys.
class InstantGemShopItemController {
 public:
  InstantGemShopItemController(ShopItemView& tile, InstantGemShopItemModel& entry, IMainlandData& mainland,
                               IMainlandUnlockTutorialModel& mainlandUnlock, IConsumableSpriteService& sprites,
                               const ShopConfig& config, IEventBus& bus, IDisposer& disposer);

 private:
  // The mainland level of the first mine of the gem's difficulty in the first block.
  static std::string LockedDescription(const IMainlandData& mainland, GemType gemType);
};

// The shop's Gems category: the current gems offer of the mainland, sold for money, and a tile for each kind of
// instant gems, sold for super cash. Shown while the gems offer is, or the mainland is bought.
class GemsShopSectionContent final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(GemsShopSectionContent(IShopOfferTileFactory& offerTiles, IConsumableItemModelPool& items,
                                   IViewPool<ShopItemView>& tiles, IMainlandData& mainland,
                                   IMainlandUnlockTutorialModel& mainlandUnlock, IConsumableSpriteService& sprites,
                                   const ShopConfig& config, IEventBus& bus));

  ShopCategoryType Category() const override { return ShopCategoryType::Gems; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& owner) override;

 private:
  IShopOfferTileFactory& offerTiles_;
  IConsumableItemModelPool& items_;
  IViewPool<ShopItemView>& tiles_;
  IMainlandData& mainland_;
  IMainlandUnlockTutorialModel& mainlandUnlock_;
  IConsumableSpriteService& sprites_;
  const ShopConfig& config_;
  IEventBus& bus_;
};

}  // namespace lw
