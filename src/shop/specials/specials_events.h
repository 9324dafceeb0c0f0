#pragma once

#include <vector>

#include "engine/core/enum.h"
#include "shop/offer_views/offer_views_events.h"

// What the mystery rewards, the daily deals and the mystery calendars tell the rest of the game.
namespace lw {

class IConsumable;
class IConsumableItem;

// A mystery reward has been opened: its shop item and the boost that was drawn, which is in the inventory by now.
struct MysteryRewardUnlockedEvent {
  IConsumableItem* PurchasedShopItem = nullptr;
  IConsumable* UnlockedConsumable = nullptr;
};

// The day's deals have been drawn: their item ids, slot 1 first.
struct DailyDealsRefreshedEvent {
  std::vector<int> DailyDealShopItems;
};

// Opens the panel of the calendar that holds the offer (of either sign).
struct OpenMysteryCalendarPanelCommand {
  int OfferId = 0;
  InterstitialOpeningReason OpeningReason = InterstitialOpeningReason::Manually;
};

// From the developer tools: with EnableCheats, every calendar takes CurrentDay as today.
struct CalendarCheatStateChangedCommand {
  bool EnableCheats = false;
  int CurrentDay = 0;
};

// Today's cell of the calendar was tapped while its offer is open: the offer shines.
struct AnimateCurrentOfferCommand {};

}  // namespace lw
