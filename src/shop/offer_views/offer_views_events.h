#pragma once

#include <optional>
#include <string>

#include "domain/skill_type.h"
#include "engine/core/enum.h"
#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "shop/offers/offers_interfaces.h"

// How offers ask to be shown, and what their panels tell. Whoever shows an offer publishes one of these commands and
// never calls a panel. Every offer id may be given with either sign: offers are looked up by absolute value, and an id
// that names no offer logs a warning and opens nothing.
namespace lw {

class IConsumable;
class IIapOffer;
class Node;

// Why the full-screen panel opens: the player asked for the offer, or the game showed it by itself.
LW_ENUM(OfferPanelOpeningReason, Manually = 0, Interstitially = 1);
// Why the interstitial panel (and the offer set panel) opens. Note the order, opposite to the one above.
LW_ENUM(InterstitialOpeningReason, Automatically = 0, Manually = 1);
// The panels that hold a toaster; also the number of its purchase funnel's access point.
LW_ENUM(OfferToasterType, EventMine = 0, IdleCash = 1, AdBoost = 2);

// The offer's large panel, with its name, picture, items, price and buy button.
struct OpenFullscreenOfferPanelCommand {
  int Id = 0;
  OfferPanelOpeningReason OpenReason = OfferPanelOpeningReason::Manually;
};

// The smaller interstitial panel, one command per kind of offer; each is answered by the setup of its kind.
struct OpenProgressOfferPanelCommand {
  int OfferId = 0;
};
struct OpenStarterPackageOfferPanelCommand {
  int OfferId = 0;
  InterstitialOpeningReason OpeningReason = InterstitialOpeningReason::Automatically;
};
// Opens once its trigger's moment has come (a free turn of the panel queue, the end of a popup chain, ...), and only
// if the offer can still be bought then.
struct OpenTriggerOfferPanelCommand {
  int OfferId = 0;
  lw::TriggerOfferType TriggerOfferType = TriggerOfferType::None;
  InterstitialOpeningReason OpeningReason = InterstitialOpeningReason::Automatically;
};
// A time-limited offer's second showing is its last chance, and says so.
struct OpenSegmentedOfferPanelCommand {
  int Id = 0;
  bool LastChance = false;
};
struct OpenRemoteOfferPanelCommand {
  int Id = 0;
};

// The panel of the offers of a set, side by side; Id is the offer that asks for it and chooses the set's look.
struct OpenOfferSetPanelCommand {
  int Id = 0;
  InterstitialOpeningReason OpeningReason = InterstitialOpeningReason::Automatically;
};

// A tile of the shop's skill points exists, with the icon that its points fly to: skill points bought elsewhere fly
// there while the shop is open. Published by whoever makes the tile.
struct SkillpointParticleTargetCreatedEvent {
  Handle<Node> Target;
  lw::SkillType SkillpointType = lw::SkillType::Regular;
};

// A free offer has been granted from its card; the bought feedback confirms it as a purchase.
struct FreeOfferCollectedEvent {
  const IIapOffer* IapOffer = nullptr;
};

// A segmented offer's interstitial has been shown. Metadata holds "consumables": a JSON array of {StoreId,
// ConsumableId, Amount}, one per item of the offer.
struct SegmentedOfferImpressionEvent {
  std::string Consumables;
};

// A chain of reward popups has ended; a chest trigger offer waits for it. The chests' opening will publish it.
struct PopupChainCompletedEvent {};
// The unlock popup of a mystery reward has closed; the mystery reward trigger offers wait for it.
struct MysteryRewardUnlockPopupClosedEvent {};

// What an event season's reward adds to its tooltip: the level that unlocks it.
struct EventSeasonTooltipData {
  std::string LevelRequirement;
  bool IsPremiumPassBought = false;
};

// A tap on an item's info button: the tooltip describes the item, with its arrow at ArrowPosition (world
// coordinates), its text kept inside TooltipBoundaries when one is given.
struct ConsumableInfoButtonClickedEvent {
  const Node* TooltipBoundaries = nullptr;
  Vec2 ArrowPosition;
  IConsumable* Consumable = nullptr;
  std::optional<lw::EventSeasonTooltipData> EventSeasonTooltipData;
};

}  // namespace lw
