#pragma once

namespace lw {

// Asks all mines to recompute their idle cash per second.
struct BonusTreeChangedUpdateIdleCashEvent {};

}  // namespace lw
