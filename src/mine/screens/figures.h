#pragma once

#include <string>

namespace lw {

// "1.25K/s", behind the coin of the open mine.
std::string CashPerSecondText(double perSecond);
// "2.5x". A factor with too many digits is abbreviated.
std::string FactorText(double factor);

}  // namespace lw
