#pragma once

#include "engine/assets/sprite.h"
#include "engine/core/callback.h"
#include "mine/production/ground/ground_events.h"  // SuperManagerTeleportResourcesToWarehouseEvent, UnloadCashFromGroundAnimationEvent

namespace lw {

class ISuperManagerModel;
class ISuperManagerPreSaleOffer;

// A new super manager has been added to the pool by a hire, a reroll or a grant.
struct SuperManagerUnlockedEvent {
  ISuperManagerModel* Model = nullptr;
};

// The player keeps the new super manager: its hire popup has closed (or the developer tools granted it).
struct SuperManagerUnlockConfirmedEvent {
  ISuperManagerModel* SuperManagerModel = nullptr;
};

struct SuperManagerPromotionEvent {
  int SuperManagerId = 0;
};

struct SuperManagerLevelChangedEvent {
  int ManagerId = 0;
  int Level = 0;
};

// A rented super manager has been taken out of its mine and out of the pool.
struct SuperManagerRentalEndedEvent {
  int SuperManagerId = 0;
};

// The regular sale of a super manager has started: from now on hiring may draw it.
struct SuperManagerRegularSaleStartedEvent {
  int SuperManagerId = 0;
};

// A super manager has moved to another place, perhaps in another mine.
struct SuperManagerReassignedEvent {};

// Asks before a super manager that works somewhere is given another place. On confirmation its old place goes to a
// normal manager, and then the action assigns it anew.
struct OpenSuperManagerReassignPanelEvent {
  ISuperManagerModel* SuperManagerToReassign = nullptr;
  Action AssignmentAction;
};

// The player has confirmed a reroll of the super manager just hired.
struct RerollSuperManagerEvent {
  ISuperManagerModel* SuperManagerModel = nullptr;
};

// Asks for the reroll's confirmation; the cost is in super cash.
struct OpenSuperManagerRerollConfirmPanel {
  ISuperManagerModel* SuperManagerModel = nullptr;
  double RerollCost = 0;
  lw::Sprite CharacterSprite;
};

// Opens the upgrade panel as a preview of a super manager that the player does not own, at that level; from a
// pre-sale offer, which it then sells.
struct OpenSuperManagerPreviewUpgradePanelCommand {
  int ManagerId = 0;
  const ISuperManagerPreSaleOffer* Offer = nullptr;
  bool ShouldBeOnTopOfOffer = false;
  int SuperManagerLevel = 1;
};

}  // namespace lw
