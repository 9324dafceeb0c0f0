#pragma once

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(CollectibleRarity, Common = 1, Rare = 2, Epic = 3, Legendary = 4);
LW_ENUM(EventBadgeType, None = 0, Participation = 1, Bronze = 2, Silver = 3, Gold = 4, Elite = 10);
// The value is the number of rewards that one purchase draws.
LW_ENUM(LuckyWheelSpinType, Single = 1, Ten = 10);
LW_ENUM(SkillTreeResetType, Regular = 0, Ice = 1, Fire = 2, Dawn = 3, Dusk = 4, Ancient = 5, All = 1000);

// What the player is about to spend super cash on.
LW_ENUM(SuperCashInteractionType, SuperManagerReroll = 0, RegionUnlock = 1, MineshaftUnlock = 2, ConsumablePurchase = 3,
        EventSeasonSkip = 4, LuckyDraw = 5, LuckyWheel = 6);

}  // namespace lw
