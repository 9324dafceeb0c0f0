#pragma once

namespace lw {

// Published once for each change, before the call that made it returns.
struct SuperCashChangedEvent {
  double SuperCashAfterChange = 0;
  double SuperCashChange = 0;
};

}  // namespace lw
