#pragma once

#include <map>
#include <optional>
#include <string>

#include "items/items_interfaces.h"
#include "utility/promises/promise.h"

namespace lw {

// Asks for the not-enough-super-cash flow. The resolver, if any, is settled once: true when the balance reaches the
// amount while its panel is open, false when the panel closes otherwise. While the store is not ready only a banner
// shows, and the resolver is left alone.
struct OpenNotEnoughSuperCashPanelEvent {
  double RequiredSuperCash = 0;
  std::optional<PromiseFacade<bool>> Resolver;
};

// The targeted gifts' popup has shown its item tickets (IsRedeemed false), or they have been collected (true). Metadata
// holds one entry, "itemTickets": a JSON array of {"TicketId", "ConsumableId", "Amount"}, one per line, in the
// popup's order. Analytics hears of it.
struct TargetedGiftsImpressionEvent {
  std::map<std::string, std::string> Metadata;
  bool IsRedeemed = false;
};

// A start has asked again for the redemption of gifts that the last run could not see confirmed, and paid them.
struct ItemTicketsSettledAtStartEvent {};

// A returning player has collected the server's gift for coming back. Analytics tells the attribution service.
struct PlayerChurnedRewardCollectedEvent {};

// The HUD's item button or the warehouse's boost slot was tapped: the inventory opens.
struct OpenItemShopButtonClickedEvent {};

// The stored items changed: the inventory lays out its tiles again.
struct UpdateItemShopEvent {};

// A boost was bought with super cash.
struct ShopItemBoughtEvent {
  int ItemId = 0;
};

// Asks for the use (or purchase) confirmation of an item; the panel of its kind answers.
struct OpenInventoryItemConfirmationPanelEvent {
  lw::ConfirmType ConfirmType = ConfirmType::Use;
  IConsumableItem* ConsumableItem = nullptr;
  std::string IconImage;  // sprite name
  std::string Description;
  std::string Confirmation;
};

// An item was bought or used: its feedback popup opens.
struct BoostShopItemUsedEvent {
  IConsumableItem* ConsumableItem = nullptr;
  int Amount = 1;
};
struct InstantCashShopItemBoughtEvent {
  IConsumableItem* ConsumableItem = nullptr;
};
struct InstantCashShopItemUsedEvent {
  IConsumableItem* ConsumableItem = nullptr;
};
struct InstantGemShopItemBoughtEvent {
  IConsumableItem* ConsumableItem = nullptr;
};

// A boost slot without a boost in stock was tapped.
struct OpenInsufficientBoostsPanelCommand {
  int ConsumableId = 0;
};

}  // namespace lw
