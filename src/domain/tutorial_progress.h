#pragma once

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(SkillTutorialProgress, NotStarted = 0, BuildingBought = 1, FirstSkillBought = 2);
LW_ENUM(KeyForgeTutorialProgress, ImpossibleIslandLocked = 0, ForgingNotStarted = 1, ForgingNotComplete = 2,
        KeyNotCollected = 3, WaitingForKeys = 4, FirstMineNotEntered = 5, Complete = 6);
LW_ENUM(CollectDrawerTutorialProgress, StarterContinentPopup = 0, StarterContinent = 5, IceContinentPopup = 10,
        FireContinentPopup = 20, AllContinentsPopup = 1000, AllContinents = 1005, AllDone = 10000);

}  // namespace lw
