#pragma once

#include "engine/core/enum.h"

namespace lw {

// What a resource bar can show, and what reward particles can fly to. ActiveCash is the open mine's currency.
LW_ENUM(HudResourceType, ActiveCash = 0, IdleCash = 1, RegularCash = 100, IceCash, FireCash, DawnCash, DuskCash,
        AncientCash, ImpossibleCash = 190, EventCash = 200, RegularShards = 300, IceShards, FireShards, SuperCash = 400,
        RegularGem = 500, IceGem, FireGem, SkillRegular = 601, SkillIce, SkillFire, SkillDawn, SkillDusk, SkillAncient,
        SeasonPassHudBubble = 700, SuperManagerPurchaseCost = 800, KeyBronze = 900, KeySilver, KeyGold);

}  // namespace lw
