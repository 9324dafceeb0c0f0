/*
 * Fills the shop's gems category with offer tiles and instant gem tiles, and reports when the
 * section should show. Fill creates the offers first, then spawns a tile with its own controller
 * for each purchasable instant gem entry. The controller sets the fixed texts and colours once and
 * leaves the rest to subscriptions. The owner passed to Fill bounds the tiles, controllers and
 * subscriptions alike.
 */
#include "features/mainland/super_mines/shop/gems_section.h"

#include <algorithm>
#include <vector>

#include "engine/core/errors.h"
#include "features/mainland/super_mines/shop/mainland_items.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/tutorials/mainland_tutorial_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_pool.h"
#include "items/inventory/inventory_config.h"
#include "items/inventory/item_tile.h"
#include "localization/script_localization.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_config.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/inline_sprites.h"

namespace lw {

// The callbacks capture the tile, the entry and the bus by reference, so all three have to live
// until the disposer ends the subscriptions.
InstantGemShopItemController::InstantGemShopItemController(ShopItemView& tile, InstantGemShopItemModel& entry,
                                                           IMainlandData& mainland,
                                                           IMainlandUnlockTutorialModel& mainlandUnlock,
                                                           IConsumableSpriteService& sprites, const ShopConfig& config,
                                                           IEventBus& bus, IDisposer& disposer) {
  const IInstantGemConsumable& gems = entry.InstantGems();
  const ShopConfig::CategoryConfig& colours = config.Category(ShopCategoryType::Gems);
  tile.SetColors(ParseConfigColor(colours.PrimaryColor), ParseConfigColor(colours.SecondaryColor));
  tile.Name.SetText(ConsumableTexts::GetLocalizedGemTypeName(gems.GemType()));
  tile.ItemImage.SetSprite(sprites.GetConsumableSprite(entry.Id()));
  tile.Price.SetText(InLineStringSpriteService::GetSuperCashIconInlineString() + " " +
                     NumberFormatter::MinifySuperCash(entry.Costs(), false));
  // Worked out once and copied into the callback, since the local string is gone when later
  // amounts arrive.
  const std::string locked = LockedDescription(mainland, gems.GemType());
  // An amount of 0 locks the tile and leaves the value text as it was; a positive amount unlocks
  // it and refreshes that text.
  gems.AmountOfGems().Subscribe(disposer, [&tile, locked](double amount) {
    tile.SetLocked(amount <= 0, locked);
    if (amount > 0) tile.SetValueInfo("+" + NumberFormatter::MinifyFormat(amount));
  });
  mainlandUnlock.MainlandUnlocked().Subscribe(disposer, [&tile](bool unlocked) { tile.GetNode().SetActive(unlocked); });
  tile.BuyButton.OnClick().Subscribe(disposer, [&entry] { entry.ConfirmPurchase(); });
  tile.LockedButton.OnClick().Subscribe(
      disposer, [&bus] { bus.Publish(OpenTextBannerEvent{ScriptLocalization::Get("Instant Gems Floater")}); });
}

// Gem types and difficulties share their numbers, so the cast picks the matching difficulty: gem
// type 1 leads to the first medium mine of the first block. A new order in either enum would name
// the wrong level.
std::string InstantGemShopItemController::LockedDescription(const IMainlandData& mainland, GemType gemType) {
  const std::vector<int> blocks = mainland.GetSuperMineBlockIds();
  // Calling front on an empty vector is undefined, so without blocks the description stays empty.
  if (blocks.empty()) return {};
  const int mine = mainland.GetFirstMineOfDifficulty(static_cast<MainlandDifficulty>(gemType), blocks.front());
  return ScriptLocalization::Get("UnlockMainlandLevelFirst", mainland.GetMainlandLevel(mine));
}

GemsShopSectionContent::GemsShopSectionContent(IShopOfferTileFactory& offerTiles, IConsumableItemModelPool& items,
                                               IViewPool<ShopItemView>& tiles, IMainlandData& mainland,
                                               IMainlandUnlockTutorialModel& mainlandUnlock,
                                               IConsumableSpriteService& sprites, const ShopConfig& config,
                                               IEventBus& bus)
    : offerTiles_(offerTiles),
      items_(items),
      tiles_(tiles),
      mainland_(mainland),
      mainlandUnlock_(mainlandUnlock),
      sprites_(sprites),
      config_(config),
      bus_(bus) {}

Observable<bool> GemsShopSectionContent::Fill(Node& section, Node& items, IDisposer& owner) {
  Node* offers = section.Find("Offers");
  if (!offers) throw ContentError("views/shop/section.xml", 0, "a shop section needs its Offers");
  const Observable<bool> offerShown = offerTiles_.CreateOfferTiles(ShopCategoryType::Gems, *offers, items, owner);
  bool anyTile = false;
  for (IConsumableItem* entry : items_.ConsumableItems()) {
    // The pool holds other kinds of items too; for those the cast gives null and the entry is
    // skipped.
    auto* instantGems = dynamic_cast<InstantGemShopItemModel*>(entry);
    if (!instantGems || !instantGems->CanBeBoughtInItemShop()) continue;
    ShopItemView& tile = tiles_.Spawn(owner, items);
    Make<InstantGemShopItemController>(owner, tile, *instantGems, mainland_, mainlandUnlock_, sprites_, config_, bus_,
                                       owner);
    anyTile = true;
  }
  // Without instant gem tiles, a bought mainland alone would open a section with nothing in it, so
  // the offer decides by itself.
  if (!anyTile) return offerShown;
  // Recomputed when either side changes: with no offer but a bought mainland the result is true.
  // Before the purchase the instant gem tiles are inactive, so only an offer can show the section.
  return CombineLatest(offerShown, mainlandUnlock_.MainlandUnlocked(),
                       [](bool offer, bool mainlandBought) { return offer || mainlandBought; });
}

}  // namespace lw
