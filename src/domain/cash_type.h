#pragma once

#include "engine/core/enum.h"

namespace lw {

// The currencies that mines earn. The first six belong to the six continents, in their order.
LW_ENUM(CashType, Regular = 0, Ice = 1, Fire = 2, Dawn = 3, Dusk = 4, Ancient = 5, Event = 10000, RegularShards = 20000,
        IceShards = 20001, FireShards = 20002, ImpossibleCash = 30000);

// What a player holds of each currency before earning any: the price of a first shaft.
inline constexpr double StartingCash = 10;

}  // namespace lw
