#pragma once

#include "engine/core/enum.h"

namespace lw {

// Why something was spent or received. The names travel to the data platform.
LW_ENUM(TransactionSource, BoughtWithSuperCash = 0, BuyAvatar, BuyBoost, BuyChest, BuyIap, BuyInstantCash,
        BuyInstantGems, BuyLuckyDraw, BuyLuckyWheel, BuyMissingGems, BuyMissingSkillPoints, BuyMysteryBoost,
        BuySkillPoints, BuyWarehouseDecoration, CollectDailyDelivery, CollectDailyReward, CollectDailyRewardAd,
        CollectIdleCash, CollectItemTicket, CollectKey, CompleteExpedition, ConnectFacebook, ReceiveEventSeasonReward,
        ExpeditionComplete, ExtendEventMineTime, HireSuperManager, LevelUpSuperManager, MeltBoost, OpenChest,
        PromoteSuperManager, ReceiveDebugCheats, ReceiveEventMineReward, ReceiveFirstPurchaseBonus,
        ReceiveFriendReferralReward, ReceiveImpossibleIslandReward, ReceiveLuckyDrawReward, ReceiveLuckyWheelReward,
        ReceiveLuckyWheelBonusReward, ReceiveMainlandMineReward, ReceiveMainlandBlockReward, ReceiveRateUsPanelReward,
        ReceiveTutorialBoost, RedeemCoupon, RemoveBarrier, RerollExpeditions, RerollSuperManager, ResetSkillTree,
        SkipEventSeasonLevel, SpendSkillPoints, StartExpedition, UnlockImpossibleMine, UnlockMainlandMine,
        UnlockPostOffice, UnlockFloor, UpgradeMilestone, UseInventoryItem, WatchAd, MysteryBoostSmall, MysteryBoostBig,
        SuperCashBundle, PrestigeMine, NoAdReward, CollectTripleIdleCash, UnlockMainland);

LW_ENUM(TransactionType, PremiumCurrency = 0, SoftCurrency = 1);

LW_ENUM(UpgradeMilestoneType, Elevator = 0, Warehouse = 1, Mineshaft = 2);

}  // namespace lw
