#pragma once

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(ExpeditionRarity, Common = 1, Rare = 2, Epic = 3, Legendary = 4);
LW_ENUM(RemoteCustomAttributeKey, EliteBadgesCollected = 0, GoldBadgesCollected = 1, HighestUnlockedMainlandMine = 2,
        HighestUnlockedMine = 3, UnlockedImpossibleIsland = 4, SkillTreeUnlocked = 5, CollectiblesUnlocked = 6,
        SuperCashBalance = 7, EventMinesUnlocked = 8, PushNotificationSubscribed = 9, AbTest = 10,
        SilverBadgesCollected = 11, PurchasedRemoteOffers = 100);
LW_ENUM(NotificationSource, Barrier = 0, DailyReward = 1, ExpeditionInvite = 2, ExpeditionComplete = 3, KeyForge = 4,
        DailyReminder = 5, WeeklyReminder = 6);

// Player tests.
LW_ENUM(AbTestingTypes, None = 0, ShopReduction = 10, ExpeditionRemoval = 20, StarterPackageInterstitial = 30);
LW_ENUM(AbTestFeatureType, Logging = 0, Dummy = 1, NoAds = 2, EarlyGameUnlockMove = 3, SuperCashReduction = 4,
        SkillPointCostIncrease = 5, NormalMineDifficultyOverride = 6);

}  // namespace lw
