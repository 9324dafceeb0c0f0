#pragma once

#include "engine/json/fields.h"

namespace lw {

// When the features of the first mine unlock (content/config/tutorial.json). A tier is a number of shafts.
struct TutorialConfig {
  int TierUnlocksIapShop = 0;
  int TierUnlocksSuperCashDisplay = 0;
  int LevelUnlocksManager = 0;  // of the first shaft
  int TierUnlocksAdBoost = 0;
  int TierUnlocksStarterPackage = 0;
  int TierUnlocksMap = 0;
  int ManagerCountUnlocksSelling = 0;
  int TutorialShopItemReplacesItemId = 0;
  int TutorialShopItemId = 0;
  int TutorialInventoryItemId = 0;
  int TierUnlocksCollection = 0;
  int TierUnlocksExpeditions = 0;
  int TierUnlocksSuperManagerOffer = 0;
  int TimeLimitedOfferUnlocked = 0;
  int TierUnlocksMysteryCalendar = 0;

  // Each hint about the elevator shows from that many shafts on, until the elevator has that level.
  int ElevatorTutorialMinCorridor = 0;
  int ElevatorTutorialMaxElevatorLevel = 0;
  int ElevatorGuideMinCorridor = 0;
  int ElevatorGuideMaxElevatorLevel = 0;

  LW_FIELDS(TierUnlocksIapShop, TierUnlocksSuperCashDisplay, LevelUnlocksManager, TierUnlocksAdBoost,
            TierUnlocksStarterPackage, TierUnlocksMap, ManagerCountUnlocksSelling, TutorialShopItemReplacesItemId,
            TutorialShopItemId, TutorialInventoryItemId, TierUnlocksCollection, TierUnlocksExpeditions,
            TierUnlocksSuperManagerOffer, TimeLimitedOfferUnlocked, TierUnlocksMysteryCalendar,
            ElevatorTutorialMinCorridor, ElevatorTutorialMaxElevatorLevel, ElevatorGuideMinCorridor,
            ElevatorGuideMaxElevatorLevel)
};

}  // namespace lw
