#pragma once

#include "domain/cash_type.h"
#include "domain/mine_types.h"
#include "engine/core/process_wide.h"

namespace lw {

// Where the open mine lies, for code that no container creates. The game-scene build keeps it up to date.
struct ContinentState {
  static ContinentState& Get() { return ProcessWide<ContinentState>(); }

  ContinentType CurrentContinent = ContinentType::Regular;
  CashType CurrentCashType = CashType::Regular;
};

}  // namespace lw
