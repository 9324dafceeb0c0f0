#pragma once

#include "domain/gem_type.h"
#include "engine/core/enum.h"

namespace lw {

// How hard a super mine is. A gem kind is paid by mines of its own difficulty number or higher.
LW_ENUM(MainlandDifficulty, Easy = 0, Medium = 1, Hard = 2);

// The blocks of the mainland, in the order in which they open.
LW_ENUM(MainlandBlockType, Coast = 0, River = 1, Valley = 2, Trail = 3, Stream = 4, Checkpoint = 5, Mountains = 6,
        Peak = 7, Glacier = 8, Tundra = 9, Prairie = 10, MysticCanyon = 11);

}  // namespace lw
