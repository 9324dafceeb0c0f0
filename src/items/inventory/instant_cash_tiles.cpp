/*
 * Builds the tiles for instant cash and carries out the use of a stored one. The factory picks the
 * entries, spawns a pooled tile for each and hands it to a tile controller, which fills in the
 * texts and binds the taps. A tap in the shop asks the entry to confirm a purchase. A tap in the
 * inventory publishes an event that the confirmation panel at the end picks up, and the panel then
 * lowers the count and activates the item. Every subscription hangs on the disposer passed in, so
 * the tile and the entry must live at least as long as that disposer.
 */
#include "items/inventory/instant_cash_tiles.h"

#include "tutorial_flags/tutorial_flags.h"

#include <algorithm>

#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_pool.h"
#include "items/inventory/inventory_config.h"
#include "items/inventory/item_tile.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "mine/economy/economy_interfaces.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/inline_sprites.h"

namespace lw {

InstantCashShopItemController::InstantCashShopItemController(ShopItemView& tile, InstantCashShopItemModel& entry,
                                                             ConfirmType mode, CashType cashType,
                                                             IConsumableNotificationPersistence* inventoryMarkers,
                                                             IDisposer& disposer) {
  const IInstantCashConsumable& instantCash = entry.InstantCash();
  tile.Name.SetText(ConsumableTexts::GetInstantCashDurationDescription(instantCash));
  if (mode == ConfirmType::Buy) {
    tile.Price.SetText(InLineStringSpriteService::GetSuperCashIconInlineString() + " " +
                       NumberFormatter::MinifySuperCash(entry.Costs(), false));
  } else {
    tile.Price.SetTerm("Use");
    entry.Consumable().StoredAmount().Subscribe(
        disposer, [&tile](int amount) { tile.SetOwnedAmount(ScriptLocalization::Get("{0} Left", amount)); });
  }
  // The shop passes null here, so its tiles bind no notification dot and dismiss no marker on a
  // tap.
  if (inventoryMarkers) {
    inventoryMarkers->ActiveNotifications().Subscribe(disposer, [&tile, &entry, inventoryMarkers] {
      tile.Notification.SetActive(inventoryMarkers->Contains(entry.Id()));
    });
  }
  // Copied into the subscription below, which goes on running after this constructor and its
  // locals are gone.
  const std::string coin = InLineStringSpriteService::GetCashSymbolIcon(cashType);
  instantCash.MoneyToGetByInstantCash().Subscribe(
      disposer, [&tile, coin](double money) { tile.SetValueInfo("+" + coin + NumberFormatter::MinifyFormat(money)); });

  // One action serves both buttons. Each subscription keeps its own copy, and the copies refer to
  // the same tile and entry.
  const auto act = [&tile, &entry, mode, inventoryMarkers] {
    if (mode == ConfirmType::Buy) {
      entry.ConfirmPurchase();
    } else {
      // The popup gets the picture and the name the tile shows at the moment of the tap, so the
      // two agree.
      GlobalBus().Publish(OpenInventoryItemConfirmationPanelEvent{.ConfirmType = ConfirmType::Use,
                                                                  .ConsumableItem = &entry,
                                                                  .IconImage = tile.ItemImage.GetSprite().Name(),
                                                                  .Description = tile.Name.Text()});
    }
    // The tap alone clears the marker; it does not matter whether the player goes on to confirm
    // the use.
    if (inventoryMarkers) inventoryMarkers->DismissNotificationForId(entry.Id());
  };
  // The picture and the name answer a tap as the button does.
  tile.TileButton.GetNode().SetActive(true);
  tile.BuyButton.OnClick().Subscribe(disposer, act);
  tile.TileButton.OnClick().Subscribe(disposer, act);
}

ItemShopTileFactory::ItemShopTileFactory(IConsumableItemModelPool& items, IViewPool<ShopItemView>& tiles,
                                         IConsumableSpriteService& sprites, IConsumableNotificationPersistence& markers,
                                         const InventoryConfig& config, ITutorialModel& tutorial, CashType cashType)
    : items_(items),
      tiles_(tiles),
      sprites_(sprites),
      markers_(markers),
      config_(config),
      tutorial_(tutorial),
      cashType_(cashType) {}

void ItemShopTileFactory::CreateInstantCashItemPackages(Node& parent, IDisposer& disposer) {
  std::vector<InstantCashShopItemModel*> entries;
  for (IConsumableItem* entry : items_.ConsumableItems()) {
    // The type check also guards the cast below, which would throw std::bad_cast for an entry of
    // another class.
    if (!entry->CanBeBoughtInItemShop() || entry->Consumable().Type() != ConsumableType::InstantCash) continue;
    entries.push_back(&dynamic_cast<InstantCashShopItemModel&>(*entry));
  }
  // Stable, so entries of equal production time keep the pool's order: times of 3600, 600 and 3600
  // seconds give 600, then the two of 3600 as they came.
  std::ranges::stable_sort(entries, std::less{}, [](const InstantCashShopItemModel* entry) {
    return entry->InstantCash().ProductionTimeInSeconds();
  });
  for (InstantCashShopItemModel* entry : entries) {
    ShopItemView& tile = SpawnTile(*entry, parent, disposer);
    tile.SetColors(ParseConfigColor(config_.InstantCashPrimaryColor),
                   ParseConfigColor(config_.InstantCashSecondaryColor));
    Make<InstantCashShopItemController>(disposer, tile, *entry, ConfirmType::Buy, cashType_, nullptr, disposer);
    if (tutorial_.IsTutorialShopItem(entry->Id())) {
      tutorial_.ShopTutorialActive().Subscribe(disposer, [&tile](bool shown) { tile.TutorialArrow.SetActive(shown); });
    }
  }
}

// Sets neither the colours nor the glow; the caller does that, since the inventory colours its
// tiles differently from the shop.
ShopItemView& ItemShopTileFactory::CreateInventoryTile(InstantCashShopItemModel& entry, Node& parent,
                                                       IDisposer& disposer) {
  ShopItemView& tile = SpawnTile(entry, parent, disposer);
  Make<InstantCashShopItemController>(disposer, tile, entry, ConfirmType::Use, cashType_, &markers_, disposer);
  return tile;
}

ShopItemView& ItemShopTileFactory::SpawnTile(IConsumableItem& entry, Node& parent, IDisposer& disposer) {
  ShopItemView& tile = tiles_.Spawn(disposer, parent);
  tile.ItemImage.SetSprite(sprites_.GetConsumableSprite(entry.Id()));
  return tile;
}

void ItemShopConfirmPanelView::Show(const std::string& iconImage, const std::string& description, ConfirmType type) {
  Child<Image>("IconImage").SetSprite(iconImage);
  Child<Label>("DescriptionText").SetText(description);
  Child("ConfirmationText").SetActive(type == ConfirmType::Buy);
  // The headline is optional: a panel without one still shows its picture and description.
  if (Label* headline = Headline()) headline->SetTerm(type == ConfirmType::Use ? "Confirm Use" : "Confirm Purchase");
}

InstantCashShopItemUseConfirmPanelController::InstantCashShopItemUseConfirmPanelController(
    ViewMaker<ItemShopConfirmPanelView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<OpenInventoryItemConfirmationPanelEvent>([this](const OpenInventoryItemConfirmationPanelEvent& event) {
    // The same event also asks for other kinds of item, so anything but the use of instant cash is
    // left alone. The null check must stay first, because the last test reads the item.
    if (!event.ConsumableItem || event.ConfirmType != ConfirmType::Use ||
        event.ConsumableItem->Consumable().Type() != ConsumableType::InstantCash)
      return;
    // Not owned. It stays set after the panel closes, until the next request replaces it.
    entry_ = event.ConsumableItem;
    ItemShopConfirmPanelView& view = Panel();
    // The previous confirmation switched the button off, so without this the panel could be
    // confirmed only once.
    view.ConfirmButton.SetInteractable(true);
    view.Show(event.IconImage, event.Description, event.ConfirmType);
    OpenPanel();
  });
}

void InstantCashShopItemUseConfirmPanelController::InitializeView() {
  Panel().ConfirmButton.OnClick().Subscribe(Disposer(), [this] { OnConfirmButtonClicked(); });
  Panel().BackButtonCallback.Subscribe(Disposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

void InstantCashShopItemUseConfirmPanelController::OnConfirmButtonClicked() {
  ItemShopConfirmPanelView& view = Panel();
  view.ClosePanelWithAnimation();
  // Stops a second tap during the closing animation from using another item.
  view.ConfirmButton.SetInteractable(false);
  if (!entry_) return;
  IConsumable& item = entry_->Consumable();
  // A use never takes what is not stored.
  if (item.StoredAmount().Value() < 1) return;
  // Goes out while the stored count still includes the item being used.
  Publish(InstantCashShopItemUsedEvent{entry_});
  item.StoredAmount().Set(item.StoredAmount().Value() - 1);
  // From 3 to 2 the tile's own subscription updates the text. From 1 to 0 the tile has to go, so
  // the inventory is told to lay out its tiles again.
  if (item.StoredAmount().Value() == 0) Publish<UpdateItemShopEvent>();
  // The count is already lowered when the effect starts, so whatever the activation sets off sees
  // the new stock.
  item.Activate(ConsumableContext::Inventory);
}

}  // namespace lw
