#pragma once

#include <string>

namespace lw {

// "1.25K/s", behind the coin of the open mine.
std::string CashPerSecondText(double perSecond);

}  // namespace lw
