#pragma once

#include "engine/core/enum.h"

namespace lw {

LW_ENUM(ContinentType, Regular = 0, Ice = 1, Fire = 2, Dawn = 3, Dusk = 4, Ancient = 5, Event = 1000, Super = 2000,
        Impossible = 3000);

LW_ENUM(MineType, Normal = 0, Event = 1, Mainland = 2, Impossible = 3);

// What a mine digs. For a normal or an impossible mine the value is the mine's id.
LW_ENUM(MineResource, Coal = 1, Gold, Ruby, Diamond, Emerald, Moonstone, Amethyst, Sapphire, Crystal, Jade, Amber,
        Sunstone, Topaz, Platinum, Obsidian, Heliodor, Realgar, Alexandrite, Celestine, Titanite, Fluorite, Quartz,
        Aragonite, Beryl, Calcite, Aquamarine, Ammolite, Azurite, Pearl, Turquoise, Event = 1000, RegularShards = 2000,
        IceShards, FireShards, DarkShores = 3001, DangerousShores, ImpossibleShores, DarkPassage, DangerousPassage,
        ImpossiblePassage, DarkGateway, DangerousGateway, ImpossibleGateway, ImpossibleTower);

}  // namespace lw
